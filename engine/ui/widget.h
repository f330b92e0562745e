#pragma once
// Where a UI widget sits on the portrait reference canvas, for the front end to draw and hit-test.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

// The canvas every layout is made for, in reference pixels; the front end scales it to the window.
inline constexpr glm::vec2 kReferenceCanvas{1080.0f, 1920.0f};

// A rectangle on the reference canvas. Anchors are absolute on the canvas (not relative to a
// parent widget), so a panel's widgets keep their place when the panel is shown or hidden.
struct RectPlacement {
    glm::vec2 anchor{0.5f, 0.5f};  // the rectangle's centre, 0..1 of the canvas, (0, 0) bottom left
    float width = 100.0f;          // reference pixels
    float height = 100.0f;         // reference pixels

    glm::vec2 centre() const { return anchor * kReferenceCanvas; }
    // Whether a point in reference pixels (origin bottom left) lies inside, edges included.
    bool contains(glm::vec2 canvasPoint) const {
        const glm::vec2 d = glm::abs(canvasPoint - centre());
        return d.x <= width * 0.5f && d.y <= height * 0.5f;
    }
};

// Window pixels (origin bottom left) to reference pixels.
inline glm::vec2 screenToCanvas(glm::vec2 pixels, glm::vec2 screenSize) {
    return pixels / screenSize * kReferenceCanvas;
}

// Base of every UI widget: a component with its rectangle. Each widget has its own rectangle, so an
// image and a button on one entity can differ (the scene builder usually gives them the same).
class Widget : public Component {
public:
    RectPlacement rect;  // placement and size; an image's "width and height" are rect.width / rect.height
};

}  // namespace iw
