/*
 * Sets the slider only when UpdateHealthBar is called, but follows target and camera every frame.
 */
#include "game/bosses/floating_health_bar.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"

namespace iw {

void FloatingHealthBar::UpdateHealthBar(float currentValue, float maxValue) {
    // Health 50 of 200 gives 0.25; maxValue must not be 0.
    slider->setValue(currentValue / maxValue);
}

void FloatingHealthBar::frameTick() {
    transform().setRotation(camera->transform().rotation());
    transform().setPosition(target->transform.position() + offset);
}

}  // namespace iw
