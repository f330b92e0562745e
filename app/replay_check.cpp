/*
 * Plays a recorded replay again in a fresh windowless World and turns what happens into a
 * ReplayCheck. Both checkReplayChain overloads feed chain, which loads one replay at a time,
 * compares its starting score with the score the last one ended on, and hands it to checkReplay.
 * That steps the ReplayPlayer which replayWorld installed, until it finishes, diverges or runs out
 * of time. Before anything is played, replayWorld compares the replay's build text with
 * replayBuildIdentity, which builds the scene in a scratch World and hashes it.
 */
#include "app/replay_check.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/replay/replay_player.h"

#ifndef IRONWING_VERSION
// Builds that define no version all share "0", so only the revision and the content hash tell them
// apart.
#define IRONWING_VERSION "0"
#endif

namespace iw {
namespace {

// Raised when a change makes old replays play differently while the scenes stay as they were (the
// frame's order, the input's path, what the hash covers).
constexpr int kPlaybackRevision = 1;
// Far above any score a run makes, far below where adding to it would overflow.
constexpr std::int32_t kMostScore = 1000000000;

// FNV-1a, fed in pieces: pass the previous result back as h to continue the same hash. The result
// depends on the order of the pieces.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The scratch World has the fixed seed 1, not a replay's seed, so the hash describes the scene and
// not one run of it. An unknown scene gives the bare starting value; replayWorld turns such scenes
// away before it asks.
std::uint64_t contentFingerprint(const std::string& scene) {
    World world(WorldOptions{1, false});
    world.log().setSink([](const LogLine&) {});
    registerScenes(world);
    std::uint64_t h = 0xcbf29ce484222325ull;
    if (!world.hasScene(scene)) return h;
    world.loadScene(scene);
    world.forEachEntity([&h](const Entity& e) {
        h = fnv(h, e.name().data(), e.name().size() + 1);
        h = fnv(h, e.tag().data(), e.tag().size() + 1);
        const glm::vec3 p = e.transform.position();
        const glm::quat q = e.transform.rotation();
        // Hashed as raw float bytes, so a change in the last bit of one coordinate, or -0 in place
        // of 0, already gives another identity.
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        h = fnv(h, pose, sizeof pose);
        for (const auto& c : e.components()) {
            const std::string type = c->typeName();
            // The + 1 takes in the string's terminating zero, so kinds "ab" and "c" hash
            // differently from "a" and "bc".
            h = fnv(h, type.data(), type.size() + 1);
        }
    });
    return h;
}

void routeWarnings(World& world, bool on) {
    world.log().setEcho(false);
    // Captures `on` by value because the sink outlives this call.
    world.log().setSink([on](const LogLine& line) {
        if (on && line.level != LogLevel::Info)
            std::fprintf(stderr, "[%s] %s\n", levelName(line.level), line.text.c_str());
    });
}

}  // namespace

std::string replayBuildIdentity(const std::string& scene) {
    // One build, one answer: the campaign asks once per zone it records.
    static std::map<std::string, std::string> known;
    if (auto it = known.find(scene); it != known.end()) return it->second;
    // With a one-digit revision the fixed parts take 45 characters, which leaves 50 for the
    // version. A longer version would push digits of the fingerprint off the end.
    char text[96];
    std::snprintf(text, sizeof text, "ironwing %s playback %d content %016" PRIx64, IRONWING_VERSION,
                  kPlaybackRevision, contentFingerprint(scene));
    return known[scene] = text;
}

ReplayRead readReplay(const std::filesystem::path& path) { return readReplayFile(path, std::size_t(Key::Count)); }

int exitCode(ReplayCheck::Result result) {
    switch (result) {
        case ReplayCheck::Result::Verified: return 0;
        case ReplayCheck::Result::Diverged: return 3;
        case ReplayCheck::Result::Capped: return 4;
        case ReplayCheck::Result::Damaged: break;
    }
    return 2;
}

// The order matters: logging is routed before scenes register, and the scene must be known before
// its identity is computed. `why` is written only when null is returned.
std::unique_ptr<World> replayWorld(const Replay& replay, std::string& why, bool logWarnings) {
    auto world = std::make_unique<World>(WorldOptions{replay.seed, false});
    routeWarnings(*world, logWarnings);
    registerScenes(*world);
    if (!world->hasScene(replay.scene)) {
        why = "the replay is of scene \"" + replay.scene + "\", which this game does not have";
        return nullptr;
    }
    // The scores are added to as the game goes: one near the integer's end would overflow there.
    for (const char* key : {"TrueScore", "BestScore"})
        if (const std::int32_t v = replay.savedAt(key); v < 0 || v > kMostScore) {
            why = std::string("the replay starts from a saved ") + key + " of " + std::to_string(v) +
                  ", outside 0 to " + std::to_string(kMostScore);
            return nullptr;
        }
    const std::string identity = replayBuildIdentity(replay.scene);
    if (replay.build != identity) {
        why = "the replay was made by another build of the game (it says \"" + replay.build + "\"; this is \"" +
              identity + "\")";
        return nullptr;
    }
    ReplayPlayer::install(*world, replay);
    return world;
}

// The deadline is what stops the play; limits.maxSeconds only appears in the message, so the
// caller must derive one from the other.
ReplayCheck checkReplay(const Replay& replay, const ReplayLimits& limits,
                        std::chrono::steady_clock::time_point deadline, bool logWarnings) {
    ReplayCheck check;
    // Tested before a World is built, so an overlong replay costs nothing. One of exactly
    // maxFrames still runs.
    if ((long long)replay.frames > limits.maxFrames) {
        check.result = ReplayCheck::Result::Capped;
        check.message = "the replay runs " + std::to_string(replay.frames) + " frames; the limit is " +
                        std::to_string(limits.maxFrames);
        return check;
    }
    std::string why;
    std::unique_ptr<World> world = replayWorld(replay, why, logWarnings);
    if (!world) {
        check.result = ReplayCheck::Result::Damaged;
        check.message = why;
        return check;
    }
    ReplayPlayer& player = *world->service<ReplayPlayer>();
    while (!player.finished() && !player.divergence()) {
        // Reads the clock only when the frame count is a multiple of 32. Zero is one, so a
        // deadline already past stops the replay before its first step.
        if (player.framesPlayed() % 32 == 0 && std::chrono::steady_clock::now() > deadline) {
            check.result = ReplayCheck::Result::Capped;
            check.message = "stopped at frame " + std::to_string(player.framesPlayed()) + " of " +
                            std::to_string(replay.frames) + ": the time limit of " +
                            std::to_string(limits.maxSeconds) + " s ran out";
            return check;
        }
        player.step();
    }
    // Asked before success is assumed, since the loop also ends on a divergence.
    if (const auto& d = player.divergence()) {
        check.result = ReplayCheck::Result::Diverged;
        check.frame = d->frame;
        check.message = "diverges at frame " + std::to_string(d->frame) + " (" + d->what + "; the last check that agreed was at frame " +
                        std::to_string(d->agreedAt) + ")";
        return check;
    }
    check.result = ReplayCheck::Result::Verified;
    check.finalScore = player.finalScore();
    check.message = "verified: " + replay.scene + ", " + std::to_string(replay.frames) + " frames, " +
                    replayOutcomeName(replay.outcome) + ", score " + std::to_string(player.finalScore());
    return check;
}

namespace {

// `name` only labels messages. A failed load's error is passed on without that label, so `load`
// must supply any label itself.
ReplayCheck chain(std::size_t count, const std::function<std::string(std::size_t)>& name,
                  const std::function<ReplayRead(std::size_t)>& load, const ReplayLimits& limits,
                  const std::function<void(const std::string&)>& report) {
    // One deadline covers the whole chain, loading included. The cap keeps the conversion in
    // range: 1e9 s is 1e18 nanoseconds, below the 64-bit limit of about 9.2e18.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::min(limits.maxSeconds, 1e9)));
    // Starts as Verified with score 0, which is also the answer for an empty list.
    ReplayCheck last;
    last.result = ReplayCheck::Result::Verified;
    for (std::size_t i = 0; i < count; ++i) {
        const ReplayRead read = load(i);
        if (!read.replay) {
            last.result = ReplayCheck::Result::Damaged;
            last.message = read.error;
            return last;
        }
        const std::int32_t start = read.replay->savedAt("TrueScore");
        // The first replay has no predecessor, so its start is not compared. If it ends on 500,
        // the second must start from 500.
        if (i > 0 && start != last.finalScore) {
            last.result = ReplayCheck::Result::Diverged;
            last.message = name(i) + ": starts from a TrueScore of " + std::to_string(start) + ", but " + name(i - 1) +
                           " ended on " + std::to_string(last.finalScore);
            return last;
        }
        ReplayCheck check = checkReplay(*read.replay, limits, deadline);
        if (check.result != ReplayCheck::Result::Verified) {
            check.message = name(i) + ": " + check.message;
            return check;
        }
        // An empty `report` tests false and is skipped; the overload for bytes passes one.
        if (report) report(name(i) + ": " + check.message);
        last = check;
    }
    return last;
}

}  // namespace

ReplayCheck checkReplayChain(const std::vector<std::filesystem::path>& files, const ReplayLimits& limits,
                             const std::function<void(const std::string&)>& report) {
    // The lambdas hold `files` by reference, which works because chain finishes before this
    // returns.
    return chain(
        files.size(), [&](std::size_t i) { return files[i].string(); },
        [&](std::size_t i) { return readReplay(files[i]); }, limits, report);
}

ReplayCheck checkReplayChain(const std::vector<std::string>& files, const ReplayLimits& limits) {
    return chain(
        files.size(), [](std::size_t i) { return "zone " + std::to_string(i + 1); },
        [&](std::size_t i) {
            ReplayRead read = decodeReplay(files[i], std::size_t(Key::Count));
            // Adds the zone here because chain reports load errors as they come; index 0 becomes
            // "zone 1".
            if (!read.replay) read.error = "zone " + std::to_string(i + 1) + ": " + read.error;
            return read;
        },
        limits, {});
}

}  // namespace iw
