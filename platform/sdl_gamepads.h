#pragma once
// The game controllers SDL finds, plugged in and pulled out while the game runs, as the engine's
// pad input: each pad under its own id, its left stick and the buttons the game uses. Any pad
// drives the ship (the input keeps one state per pad and combines them).

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace iw {

class SdlGamepads {
public:
    // Starts SDL's game-controller subsystem; without it there are simply no pads (see available).
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool available() const { return started; }
    int count() const { return int(open.size()); }

    // What a controller event means for the input, sent as pad events (the window sends them through
    // the input feed, so a run played with a pad is recorded). Other events are left alone (handled
    // false).
    struct Effect {
        bool handled = false;
        std::optional<PadButton> pressed;    // a button that went down on some pad
        std::optional<PadButton> released;   // a button that went up
    };
    Effect handle(const SDL_Event& event, const std::function<void(const InputEvent&)>& send);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        glm::vec2 stick{0.0f};
    };
    bool started = false;
    std::map<SDL_JoystickID, Pad> open;
};

}  // namespace iw
