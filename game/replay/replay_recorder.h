#pragma once
// Records replays of a running world: one for each scene it is told to record, from the moment the
// scene is built to the moment the next one is (or finish()). It hears the input through the
// InputFeed, keeps a state hash every 300 frames, and closes each replay with its outcome, the
// saved "TrueScore" and the final hash.
//
// A recording starts the scene afresh on the given seed, so that a scene in the middle of a run
// (a campaign's zone) plays again from its own file alone.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/replay/replay_file.h"

namespace iw {

class ReplayRecorder final : public Service {
public:
    struct Settings {
        std::uint64_t seed = 1;
        float frameTime = 1.0f / 30.0f;
        // Which scenes to record (every one when empty).
        std::function<bool(const std::string& scene)> records;
        // The build identity written into each replay of a scene.
        std::function<std::string(const std::string& scene)> identity;
    };

    // Installs the world's recorder; it starts with the next scene built.
    static ReplayRecorder& install(World& world, Settings settings);
    // Listens to the world's InputFeed from here on; it goes with the world (a later install
    // takes the feed over).
    ReplayRecorder(World& world, Settings settings);

    // Closes the replay being made, at the frames played so far (the window closed, the run ended).
    void finish();
    bool recording() const { return current.has_value(); }
    // The replay being made as it would close now, between frames (a score sent in the middle of a
    // scene); none when nothing is being recorded.
    std::optional<Replay> sofar();
    // Every closed replay, in the order played.
    const std::vector<Replay>& replays() const { return done; }
    // Called with each replay as it closes.
    std::function<void(const Replay&)> onClosed;

private:
    void sceneLoading(const std::string& name) override;
    void endFrame() override;
    void heard(const ReplayEvent& event);
    void close();
    void hashNow();
    Replay closed(Replay r) const;

    World& world;
    Settings settings;
    std::optional<Replay> current;
    long long startFrame = 0;   // the world's frame count where the scene began
    std::size_t eventsThisFrame = 0;
    std::uint32_t eventsFrame = 0;
    std::uint64_t lastHash = 0;
    std::uint32_t hashedFrame = 0;   // the frame lastHash is of
    ReplayOutcome lastOutcome = ReplayOutcome::Unfinished;
    std::vector<Replay> done;
};

}  // namespace iw
