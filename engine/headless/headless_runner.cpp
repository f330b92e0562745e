/*
 * Steps a World a given number of frames, queuing each frame's scripted events first, then calling
 * the optional callback, then advancing by fixed time.
 */
#include "engine/headless/headless_runner.h"

namespace iw {

void HeadlessRunner::run(long long frames, const std::vector<ScriptedInput>& script) {
    for (long long i = 0; i < frames; ++i) {
        const long long next = world.frameCount() + 1;
        for (const ScriptedInput& s : script)
            if (s.frame == next) world.input().push(s.event);
        if (beforeFrame) beforeFrame(world, next);
        world.step(frameTime);
        ++done;
    }
}

}  // namespace iw
