#pragma once
// The one door through which a player's input reaches the game: keys, the pointer (through the UI,
// as a finger on a touch screen), typing into the name field, the pause key's toggle, and an analog
// stick's pair. Every front end (the window, the autoplay bot, the headless campaign) and the
// replay player go through it, so what a recorder hears here is all a run needs to be played again.
//
// The live entry points are shut while a replay plays in the window, so nothing but the replay
// moves the game; apply() is the replay's own way in.

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/replay/replay_file.h"

namespace iw {

class InputFeed final : public Service {
public:
    static InputFeed& of(World& world);
    explicit InputFeed(World& world) : world(world) {}

    void keyDown(Key k);
    void keyUp(Key k);
    // Reference-canvas points, origin bottom left (see UiPointer).
    void press(glm::vec2 canvasPoint);
    void move(glm::vec2 canvasPoint);
    void release(glm::vec2 canvasPoint);
    // A tap: press and release at one point, before the same frame.
    void tap(glm::vec2 canvasPoint);
    // Typing goes to the name field on screen, if there is one.
    void type(const std::string& characters);
    void backspace();
    // Pauses a running mission, or resumes a paused one. The window's Esc and pause keys are plain
    // keys (the scenes' BackKey reads them); this is for a way in that has no key.
    void togglePause();
    // Pauses a running mission and nothing else (the window losing the focus). Goes out as the pause
    // key's toggle, which at that state pauses, so a replay pauses at the same frame.
    void pauseIfRunning();
    // An analog stick's deflection, each axis -1..1. Nothing in the game reads one yet: it is carried
    // so that recordings hold it once a front end sends it.
    void stick(glm::vec2 deflection);
    // A gamepad's change (added, removed, a button, its stick), as the front end's pad code makes it.
    // Other kinds of event, and pad ids or buttons a replay could not hold, are dropped.
    void pad(const InputEvent& event);

    // Applies one recorded change, whether or not live input is shut.
    void apply(const ReplayEvent& event);

    // Hears every change that reaches the game, live or applied; one listener at a time.
    std::function<void(const ReplayEvent&)> listener;
    // False while a replay drives the game: live input is then dropped.
    bool live = true;

    // The stick as last fed.
    glm::vec2 stickDeflection() const { return stickAt; }

private:
    void feed(const ReplayEvent& event);
    void sceneUnloaded() override { stickAt = glm::vec2(0.0f); }

    World& world;
    glm::vec2 stickAt{0.0f};
};

}  // namespace iw
