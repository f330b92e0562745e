#pragma once
// A sprite drawn in its rectangle, tinted, optionally only partly filled (cool-down dials, bars).

#include <string>

#include "engine/ui/widget.h"

namespace iw {

class Image final : public Widget {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };

    std::string sprite;                          // sprite id the front end draws ("" = plain rectangle)
    glm::vec4 color{1.0f};                       // RGBA, 0..1; alpha 0 is invisible
    FillMethod fillMethod = FillMethod::Radial;  // how a fill below 1 is cut
    bool raycastTarget = true;                   // takes presses on its rectangle, hiding what lies
                                                 // beneath from the pointer; false lets them through

    float fillAmount() const { return fill; }
    // Kept within 0..1 (NaN counts as 0).
    void setFillAmount(float amount);

private:
    float fill = 1.0f;
};

}  // namespace iw
