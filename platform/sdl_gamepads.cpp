/*
 * Turns SDL's controller events into the engine's pad events and hands them to a callback passed
 * with each call. The map of open pads, keyed by joystick instance id, decides who is heard: a
 * device-added event opens the controller and enters it, a device-removed event closes it and
 * drops it, and button or axis events from an id outside the map are consumed without sending
 * anything. The returned Effect repeats a button change, so the caller can react to it without
 * decoding the event again.
 */
#include "platform/sdl_gamepads.h"

#include <algorithm>

namespace iw {

namespace {

// Buttons not listed give nullopt; handle() then marks the event handled but sends nothing.
std::optional<PadButton> mapButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// An axis reading to -1..1 (SDL's range is one step longer below zero).
float axis(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// SDL_InitSubSystem returns 0 on success. SDL counts subsystem starts, so the destructor may quit
// only when this one succeeded.
SdlGamepads::SdlGamepads() : started(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

// The controllers are closed first, while the subsystem that owns them is still running.
SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : open) SDL_GameControllerClose(pad.controller);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlGamepads::Effect SdlGamepads::handle(const SDL_Event& e, const std::function<void(const InputEvent&)>& send) {
    Effect effect;
    const auto padEvent = [&](InputEvent::Type type, int pad, PadButton b = PadButton::A, glm::vec2 at = {}) {
        InputEvent ev{type};
        ev.pad = pad;
        ev.button = b;
        ev.stick = at;
        send(ev);
    };
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // Pads present at start are announced like ones plugged in later.
            SDL_GameController* controller = SDL_GameControllerOpen(e.cdevice.which);
            effect.handled = true;
            if (!controller) break;
            // For an added device `which` is a device index, while the later events carry the
            // instance id, so the map key has to come from the opened controller.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (open.count(id)) {
                SDL_GameControllerClose(controller);   // already open: SDL counts the second open
                break;
            }
            open[id] = Pad{controller, glm::vec2(0.0f)};
            padEvent(InputEvent::Type::PadAdded, int(id));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            effect.handled = true;
            // Here `which` is already the instance id, unlike in the added event.
            const auto it = open.find(SDL_JoystickID(e.cdevice.which));
            if (it == open.end()) break;
            SDL_GameControllerClose(it->second.controller);
            open.erase(it);
            padEvent(InputEvent::Type::PadRemoved, int(e.cdevice.which));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            effect.handled = true;
            const std::optional<PadButton> b = mapButton(e.cbutton.button);
            if (!b || !open.count(e.cbutton.which)) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                padEvent(InputEvent::Type::PadButtonDown, int(e.cbutton.which), *b);
                effect.pressed = b;
            } else {
                padEvent(InputEvent::Type::PadButtonUp, int(e.cbutton.which), *b);
                effect.released = b;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            effect.handled = true;
            const auto it = open.find(e.caxis.which);
            if (it == open.end()) break;
            // SDL reports one axis per event, so the other one is remembered in the pad and both
            // are sent together: y at -32767, then x at 16384, sends about (0.5, 1). Axes other
            // than the left stick's leave without sending.
            glm::vec2& stick = it->second.stick;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick.x = axis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick.y = -axis(e.caxis.value);   // SDL's y points down, ours up
            else
                break;
            padEvent(InputEvent::Type::PadStick, int(e.caxis.which), PadButton::A, stick);
            break;
        }
        default: break;
    }
    return effect;
}

}  // namespace iw
