/*
 * Maps points between screen pixels, viewport fractions and world space for an orthographic view.
 * The screen mappings go through the viewport ones, so size, aspect and the entity's transform
 * enter only there.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace iw {

namespace {
// A degenerate view (size or aspect 0) maps everything to its centre instead of dividing by zero.
float safeRatio(float value, float extent) {
    return extent != 0.0f ? value / extent : 0.0f;
}
}  // namespace

void Camera::setScreenSize(glm::vec2 pixels) {
    pixelSize = pixels;
    // A zero height leaves the last aspect in place rather than dividing by it.
    if (pixels.y > 0.0f) aspect = pixels.x / pixels.y;
}

glm::vec3 Camera::viewportToWorld(glm::vec3 viewport) const {
    const glm::vec2 half = halfExtents();
    // With the default size 5 and aspect 0.5625, viewport (1, 0.5) becomes local (2.8125, 0).
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                          viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::worldToViewport(glm::vec3 world) const {
    // Undoes viewportToWorld in reverse order: the position comes off before the rotation is
    // inverted.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const glm::vec2 half = halfExtents();
    return {0.5f + 0.5f * safeRatio(local.x, half.x), 0.5f + 0.5f * safeRatio(local.y, half.y), local.z};
}

glm::vec2 Camera::screenToViewport(glm::vec2 pixels) const {
    return {safeRatio(pixels.x, pixelSize.x), safeRatio(pixels.y, pixelSize.y)};
}

glm::vec2 Camera::viewportToScreen(glm::vec2 viewport) const {
    return viewport * pixelSize;
}

glm::vec3 Camera::screenToWorld(glm::vec2 pixels, float distance) const {
    return viewportToWorld(glm::vec3(screenToViewport(pixels), distance));
}

glm::vec3 Camera::worldToScreen(glm::vec3 world) const {
    const glm::vec3 v = worldToViewport(world);
    return {viewportToScreen(glm::vec2(v)), v.z};
}

Camera* Camera::main(World& world) {
    for (Entity* e : world.findAllTagged("MainCamera"))
        for (const auto& part : e->components())
            if (auto* camera = dynamic_cast<Camera*>(part.get()); camera && camera->isLive()) return camera;
    return world.findObject<Camera>();
}

}  // namespace iw
