#pragma once
// The orthographic portrait camera: maps viewport and screen points to world points and back.
// It looks along its entity's +z; its position and rotation are its entity's transform (the camera
// shake writes the rotation), and the mappings follow both.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class Camera final : public Component {
public:
    float orthographicSize = 5.0f;          // half the view's height, world units
    float aspect = 1080.0f / 1920.0f;       // view width / height
    glm::vec2 pixelSize{1080.0f, 1920.0f};  // the screen in pixels, for the screen mappings

    // Sets the pixel size and the aspect that goes with it (the front end calls it on resize).
    void setScreenSize(glm::vec2 pixels);

    // Half the view's width and height in world units.
    glm::vec2 halfExtents() const { return {orthographicSize * aspect, orthographicSize}; }

    // Viewport (0, 0) is the bottom left of the view, (1, 1) the top right; z is the distance along
    // the view direction, so an unturned camera gives world z = camera z + viewport z.
    glm::vec3 viewportToWorld(glm::vec3 viewport) const;
    glm::vec3 worldToViewport(glm::vec3 world) const;
    // Screen pixels, origin bottom left; `distance` as the viewport z.
    glm::vec3 screenToWorld(glm::vec2 pixels, float distance = 0.0f) const;
    // x, y in pixels; z the distance along the view direction.
    glm::vec3 worldToScreen(glm::vec3 world) const;
    glm::vec2 screenToViewport(glm::vec2 pixels) const;
    glm::vec2 viewportToScreen(glm::vec2 viewport) const;

    // The first live camera on an active entity tagged "MainCamera", else the first live camera.
    static Camera* main(World& world);
};

}  // namespace iw
