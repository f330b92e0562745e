#pragma once
// A bar with a value between two bounds: health bars, and volume controls that the player taps or
// drags (UiPointer hands it the press and the drag).

#include <functional>
#include <vector>

#include "engine/ui/widget.h"

namespace iw {

class Slider final : public Widget {
public:
    float minValue = 0.0f;      // the value at the empty end
    float maxValue = 1.0f;      // the value at the full end
    bool interactable = true;   // whether the player may drag it (code may always set it)
    glm::vec4 fillColor{1.0f};  // RGBA of the filled part

    // Always within minValue..maxValue, also after the bounds change.
    float value() const;
    // Kept within the bounds; calls onValueChanged when the kept value differs from the old one.
    void setValue(float v);
    // 0..1 along the bar (0 when the bounds coincide).
    float normalizedValue() const;
    // Sets the value where a canvas point lies along the bar, left end to right end (beyond an
    // end: that end), as a tap or a drag does.
    void setFromPoint(glm::vec2 canvasPoint);

    std::vector<std::function<void(float)>> onValueChanged;

private:
    float clampToRange(float v) const;
    float stored = 0.0f;
};

}  // namespace iw
