#pragma once
// Plays a world without a window: fixed frame time, input from a script or a bot callback.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace iw {

struct ScriptedInput {
    long long frame;    // 1-based frame number at whose input sampling the event applies
    InputEvent event;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float frameTime = 1.0f / 30.0f) : world(world), frameTime(frameTime) {}

    void load(std::string_view scene) { world.loadScene(scene); }
    // Steps `frames` frames; events of the script are queued before the frame they name.
    void run(long long frames, const std::vector<ScriptedInput>& script = {});
    // Called before each frame with the number of the frame about to run (a bot presses keys here).
    std::function<void(World&, long long)> beforeFrame;

    long long framesRun() const { return done; }

private:
    World& world;
    float frameTime;
    long long done = 0;
};

}  // namespace iw
