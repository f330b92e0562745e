#pragma once
// Plays a replay into a fresh world and checks it as it goes: the saved values, clocks and seed of
// the start, the recorded input before each frame, every state hash, and at the end the outcome,
// the final score and the final hash. The first difference is kept, with the frame it showed at.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/replay/replay_file.h"

namespace iw {

class ReplayPlayer final : public Service {
public:
    struct Divergence {
        std::uint32_t frame = 0;      // the first frame whose check failed
        std::uint32_t agreedAt = 0;   // the last frame whose check passed (0: none yet)
        std::string what;
    };

    // `world` must be new, with its scenes registered and the replay's seed; the scene is loaded here.
    static ReplayPlayer& install(World& world, Replay replay);
    ReplayPlayer(World& world, Replay replay);

    // Plays the next frame: its input, then the world's step at the replay's frame time. After the
    // last frame, feeds the input that came after it and checks the end.
    void step();
    // The same in two halves, for a front end that steps the world itself: the next frame's input
    // before its step, and the end's checks once the last frame has run.
    void beforeFrame();
    void afterFrame();
    // Every frame played and the end checked.
    bool finished() const { return ended; }
    std::uint32_t framesPlayed() const { return played; }
    const Replay& replay() const { return file; }
    const std::optional<Divergence>& divergence() const { return diverged; }
    // The saved "TrueScore" at the end, once finished.
    std::int32_t finalScore() const { return score; }

private:
    void endFrame() override;
    void feedUpTo(std::uint32_t frame);
    void differ(std::uint32_t frame, std::string what);
    void end();

    World& world;
    Replay file;
    std::size_t nextEvent = 0;
    std::uint32_t played = 0;
    std::uint32_t lastAgreed = 0;
    bool ended = false;
    std::int32_t score = 0;
    std::uint64_t lastHash = 0;
    ReplayOutcome lastOutcome = ReplayOutcome::Unfinished;
    std::optional<Divergence> diverged;
};

}  // namespace iw
