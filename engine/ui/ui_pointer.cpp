/*
 * Passes each pointer event to the world's input first, then to the UI. A press claims a slider to
 * drag, a button to hold, or neither, and that claim lasts through the moves until the release
 * clears it.
 */
#include "engine/ui/ui_pointer.h"

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"

namespace iw {

UiPointer& UiPointer::of(World& world) {
    if (auto* pointer = world.service<UiPointer>()) return *pointer;
    return world.provide(std::make_unique<UiPointer>(world));
}

Button* UiPointer::press(glm::vec2 canvasPoint) {
    // One pointer: a press that was never released lets go first.
    if (pressed || dragged) release(canvasPoint);
    world.input().pointerDown(canvasPoint);
    isDown = true;
    at = canvasPoint;
    // Sliders are tried first, and one that takes the press keeps it from any button.
    if (auto* slider = dynamic_cast<Slider*>(pressTarget(world, canvasPoint)); slider && slider->isLive()) {
        dragged = slider;
        slider->setFromPoint(canvasPoint);
        return nullptr;
    }
    Button* button = buttonAt(world, canvasPoint);
    if (!button || !button->interactable || !button->isLive()) return nullptr;
    // Set before the listeners run, so held() already names the button for them and the handle can
    // tell whether it survived.
    pressed = button;
    runActions(*button, button->onPointerDown, "pointer down");
    // The listeners may have hidden or removed it; a click then does nothing.
    if (Button* still = pressed.get(); still && still->click()) return still;
    return nullptr;
}

void UiPointer::move(glm::vec2 canvasPoint) {
    world.input().pointerMove(canvasPoint);
    at = canvasPoint;
    if (Slider* slider = dragged.get(); slider && slider->isLive()) slider->setFromPoint(canvasPoint);
}

void UiPointer::release(glm::vec2 canvasPoint) {
    world.input().pointerUp(canvasPoint);
    isDown = false;
    at = canvasPoint;
    dragged.reset();
    Button* button = pressed.get();
    // Cleared before the listeners run, so a release made from inside one cannot run them again.
    pressed.reset();
    if (button) runActions(*button, button->onPointerUp, "pointer up");
}

}  // namespace iw
