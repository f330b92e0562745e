#include "engine/ui/ui_pointer.h"

#include <memory>

#include "engine/ui/button.h"

namespace iw {

UiPointer& UiPointer::of(World& world) {
    if (auto* pointer = world.service<UiPointer>()) return *pointer;
    return world.provide(std::make_unique<UiPointer>(world));
}

Button* UiPointer::press(glm::vec2 canvasPoint) {
    // One pointer: a press that was never released lets go first.
    if (pressed) release(canvasPoint);
    world.input().pointerDown(canvasPoint);
    Button* button = buttonAt(world, canvasPoint);
    if (!button || !button->interactable || !button->isLive()) return nullptr;
    pressed = button;
    runActions(*button, button->onPointerDown, "pointer down");
    // The listeners may have hidden or removed it; a click then does nothing.
    if (Button* still = pressed.get(); still && still->click()) return still;
    return nullptr;
}

void UiPointer::move(glm::vec2 canvasPoint) {
    world.input().pointerMove(canvasPoint);
}

void UiPointer::release(glm::vec2 canvasPoint) {
    world.input().pointerUp(canvasPoint);
    Button* button = pressed.get();
    pressed.reset();
    if (button) runActions(*button, button->onPointerUp, "pointer up");
}

}  // namespace iw
