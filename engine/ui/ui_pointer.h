#pragma once
// The primary pointer as a touch screen delivers it, for the front end and for tests: every press
// and release reaches the input that components read, and the UI as well. A press goes to the
// button that buttonAt finds under it (nothing beneath a panel's backdrop gets it); the release of
// that press goes to the same button, wherever the pointer is then and even if the press hid it, so
// a held control always lets go. A press on a slider the player may drag sets it there, and the
// pointer's moves drag it until the release.

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace iw {

class Button;
class Slider;

class UiPointer final : public Service {
public:
    // The world's pointer, made on first use.
    static UiPointer& of(World& world);
    explicit UiPointer(World& world) : world(world) {}

    // Points on the reference canvas, origin bottom left; the input gets them as screen pixels, the
    // front end sizing the camera's screen to the canvas. Returns the button that took the press
    // and acted, or nullptr.
    Button* press(glm::vec2 canvasPoint);
    void move(glm::vec2 canvasPoint);
    void release(glm::vec2 canvasPoint);

    // The button holding the current press, or nullptr.
    Button* held() const { return pressed.get(); }
    // The slider being dragged, or nullptr.
    Slider* dragging() const { return dragged.get(); }
    // Whether a press is held (the last press not yet released).
    bool down() const { return isDown; }
    // Where the pointer was last, canvas points.
    glm::vec2 position() const { return at; }

private:
    void sceneUnloaded() override {
        pressed.reset();
        dragged.reset();
    }

    World& world;
    Handle<Button> pressed;
    Handle<Slider> dragged;
    bool isDown = false;
    glm::vec2 at{0.0f};
};

}  // namespace iw
