// Replays of real runs: a bot's and a scripted player's run recorded and played again to the same
// hashes, a change to the input caught at the first hash after it, a replay of another build or of
// an hour refused, and the recorded zone runs kept in the tests' data still playing as recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/replay_check.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/ui/button.h"
#include "game/replay/input_feed.h"
#include "game/replay/replay_recorder.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

const auto kNoDeadline = std::chrono::steady_clock::time_point::max();

ReplayRecorder& record(World& world, unsigned long long seed, const std::string& scene) {
    ReplayRecorder::Settings settings;
    settings.seed = seed;
    settings.records = [scene](const std::string& name) { return name == scene; };
    settings.identity = replayBuildIdentity;
    return ReplayRecorder::install(world, std::move(settings));
}

// The bot plays `scene` on `seed` to its outcome (or `frames`), recorded.
Replay botRun(const std::string& scene, unsigned long long seed, long long frames = 12000) {
    World world(WorldOptions{seed, false});
    registerScenes(world);
    ReplayRecorder& recorder = record(world, seed, scene);
    HeadlessRunner runner(world);
    AutoplayBot bot(world);
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    runner.load(scene);
    while (runner.framesRun() < frames && !bot.finished()) runner.run(1);
    if (bot.finished()) runner.run(1);
    recorder.finish();
    return recorder.replays().at(0);
}

// Where a button's centre is, to tap it as a player would.
glm::vec2 buttonCentre(World& world, const std::string& name) {
    for (Button* b : world.findObjects<Button>())
        if (b->entity().name() == name) return b->rect.centre();
    ADD_FAILURE() << "no button " << name;
    return {};
}

// A player's run of zone One under left-right control: the start tap, keys held and let go, a
// bomb, a pause and a resume with the pause key, a tap into the empty sky.
// Zone One under left-right control for 760 frames, recorded, with `script` feeding input before
// each frame.
Replay zoneOneRun(const std::function<void(InputFeed&, World&, long long)>& script) {
    World world(WorldOptions{9, false});
    registerScenes(world);
    world.store().setInt(keys::ControlNumber, 2);
    world.store().setInt(keys::UnlockedNumber, 2);
    ReplayRecorder& recorder = record(world, 9, "SceneOne");
    HeadlessRunner runner(world);
    runner.load("SceneOne");
    InputFeed& feed = InputFeed::of(world);
    runner.beforeFrame = [&](World& w, long long frame) { script(feed, w, frame); };
    runner.run(760);
    recorder.finish();
    return recorder.replays().at(0);
}

Replay scriptedRun() {
    return zoneOneRun([](InputFeed& feed, World& w, long long frame) {
        switch (frame) {
            case 10: feed.tap(buttonCentre(w, "startBTN")); break;
            case 40: feed.keyDown(Key::D); break;
            case 95: feed.keyUp(Key::D); break;
            case 120: feed.keyDown(Key::A); break;
            case 260: feed.keyUp(Key::A); break;
            case 330: feed.keyDown(Key::B); break;
            case 331: feed.keyUp(Key::B); break;
            case 350: feed.keyDown(Key::A); break;
            case 420: feed.togglePause(); break;
            case 450: feed.togglePause(); break;
            case 470: feed.keyUp(Key::A); break;
            case 500: feed.tap({540.0f, 1500.0f}); break;
            case 520: feed.keyDown(Key::D); break;
            case 700: feed.keyUp(Key::D); break;
            default: break;
        }
    });
}

TEST(Replay, ABotRunPlaysAgainToEveryHashAndItsScore) {
    const Replay r = botRun("SceneOne", 5);
    EXPECT_EQ(r.outcome, ReplayOutcome::Victory);
    EXPECT_GT(r.finalScore, 0);
    EXPECT_EQ(r.hashes.size(), r.frames / kReplayHashEvery);
    // Read back from its bytes, as the checker would.
    const ReplayRead read = decodeReplay(encodeReplay(r), std::size_t(Key::Count));
    ASSERT_TRUE(read.replay) << read.error;
    const ReplayCheck check = checkReplay(*read.replay, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(check.result, ReplayCheck::Result::Verified) << check.message;
    EXPECT_EQ(check.finalScore, r.finalScore);
}

TEST(Replay, AScriptedPlayersRunPlaysAgainAndAChangedInputIsCaughtAtTheNextHash) {
    const Replay r = scriptedRun();
    ASSERT_EQ(r.frames, 760u);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(checkReplay(r, ReplayLimits{}, kNoDeadline).result, ReplayCheck::Result::Verified);

    // The A key held at frame 350 becomes a D: the hash at 300 still agrees, the one at 600 does not.
    Replay changed = r;
    bool found = false;
    for (ReplayEvent& e : changed.events)
        if (e.frame == 350 && e.type == ReplayEventType::KeyDown) {
            e.key = std::uint8_t(Key::D);
            found = true;
        }
    ASSERT_TRUE(found);
    const ReplayCheck late = checkReplay(changed, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(late.result, ReplayCheck::Result::Diverged);
    EXPECT_EQ(late.frame, 600u) << late.message;
    EXPECT_NE(late.message.find("the last check that agreed was at frame 300"), std::string::npos) << late.message;
    EXPECT_EQ(exitCode(late.result), 3);

    // A change after the last hash shows in the final one, at the last frame.
    Replay tail = r;
    for (ReplayEvent& e : tail.events)
        if (e.frame == 700) e.frame = 640;
    const ReplayCheck end = checkReplay(tail, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(end.result, ReplayCheck::Result::Diverged);
    EXPECT_EQ(end.frame, 760u) << end.message;
}

// A pad's change, as the window's pad code hands it to the feed.
InputEvent padChange(InputEvent::Type type, int pad, PadButton b = PadButton::A, glm::vec2 stick = {}) {
    InputEvent e{type};
    e.pad = pad;
    e.button = b;
    e.stick = stick;
    return e;
}

// The same zone flown with a gamepad only after the start tap: the stick steering, A for a bomb,
// Start to pause and resume, the pad pulled out and another plugged in.
Replay padRun() {
    using T = InputEvent::Type;
    return zoneOneRun([](InputFeed& feed, World& w, long long frame) {
        switch (frame) {
            case 5: feed.pad(padChange(T::PadAdded, 1)); break;
            case 10: feed.tap(buttonCentre(w, "startBTN")); break;
            case 40: feed.pad(padChange(T::PadStick, 1, PadButton::A, {1.0f, 0.0f})); break;
            case 95: feed.pad(padChange(T::PadStick, 1, PadButton::A, {-0.7f, 0.4f})); break;
            case 260: feed.pad(padChange(T::PadStick, 1, PadButton::A, {0.0f, 0.0f})); break;
            case 330: feed.pad(padChange(T::PadButtonDown, 1, PadButton::A)); break;
            case 331: feed.pad(padChange(T::PadButtonUp, 1, PadButton::A)); break;
            case 420: feed.pad(padChange(T::PadButtonDown, 1, PadButton::Start)); break;
            case 421: feed.pad(padChange(T::PadButtonUp, 1, PadButton::Start)); break;
            case 450: feed.pad(padChange(T::PadButtonDown, 1, PadButton::Start)); break;
            case 451: feed.pad(padChange(T::PadButtonUp, 1, PadButton::Start)); break;
            case 500: feed.pad(padChange(T::PadRemoved, 1)); break;
            case 510: feed.pad(padChange(T::PadAdded, 2)); break;
            case 520: feed.pad(padChange(T::PadStick, 2, PadButton::A, {1.0f, -0.5f})); break;
            case 700: feed.pad(padChange(T::PadStick, 2, PadButton::A, {0.0f, 0.0f})); break;
            default: break;
        }
    });
}

TEST(Replay, APadRunIsRecordedAndPlaysAgainAndADamagedPadEventIsRefused) {
    const Replay r = padRun();
    ASSERT_EQ(r.frames, 760u);
    const auto pads = std::count_if(r.events.begin(), r.events.end(),
                                    [](const ReplayEvent& e) { return e.type == ReplayEventType::Pad; });
    EXPECT_EQ(pads, 14);
    const ReplayRead read = decodeReplay(encodeReplay(r), std::size_t(Key::Count));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->events, r.events);
    EXPECT_EQ(checkReplay(*read.replay, ReplayLimits{}, kNoDeadline).result, ReplayCheck::Result::Verified);

    // The pad moves the ship: the stick turned the other way at frame 95 shows at the first hash.
    Replay changed = r;
    for (ReplayEvent& e : changed.events)
        if (e.frame == 95 && e.type == ReplayEventType::Pad) e.x = 0.7f;
    const ReplayCheck check = checkReplay(changed, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(check.result, ReplayCheck::Result::Diverged);
    EXPECT_EQ(check.frame, 300u) << check.message;

    // A pad event damaged on disk is refused with what is wrong, never played.
    struct Damage {
        const char* what;
        void (*apply)(ReplayEvent&);
        const char* error;
    };
    const Damage damages[] = {
        {"button", [](ReplayEvent& e) { e.button = 200; }, "an unknown pad button 200"},
        {"pad id", [](ReplayEvent& e) { e.pad = 70000; }, "a pad id out of range 70000"},
        {"change", [](ReplayEvent& e) { e.key = 9; }, "a pad change of unknown kind 9"},
        {"stick", [](ReplayEvent& e) { e.x = 1.5f; }, "a pad stick out of range"},
        {"NaN stick", [](ReplayEvent& e) { e.y = std::nanf(""); }, "a non-finite a pad stick"},
    };
    for (const Damage& d : damages) {
        Replay bad = r;
        for (ReplayEvent& e : bad.events)
            if (e.type == ReplayEventType::Pad) {
                d.apply(e);
                break;
            }
        const ReplayRead refused = decodeReplay(encodeReplay(bad), std::size_t(Key::Count));
        EXPECT_FALSE(refused.replay) << d.what;
        EXPECT_NE(refused.error.find(d.error), std::string::npos) << d.what << ": " << refused.error;
    }
}

TEST(Replay, AReplayOfAnotherBuildOrPastTheLimitsIsNotPlayed) {
    const Replay r = scriptedRun();
    Replay other = r;
    other.build = "ironwing 0.0 playback 0 content 0000000000000000";
    const ReplayCheck build = checkReplay(other, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(build.result, ReplayCheck::Result::Damaged);
    EXPECT_NE(build.message.find("made by another build of the game"), std::string::npos) << build.message;
    EXPECT_EQ(exitCode(build.result), 2);

    Replay nowhere = r;
    nowhere.scene = "SceneNowhere";
    EXPECT_NE(checkReplay(nowhere, ReplayLimits{}, kNoDeadline).message.find("which this game does not have"),
              std::string::npos);

    // An hour of game stops at the frame limit before a frame is played...
    Replay hour = r;
    hour.frames = 108000;
    hour.hashes.assign(hour.frames / kReplayHashEvery, 0);
    const ReplayCheck capped = checkReplay(hour, ReplayLimits{}, kNoDeadline);
    EXPECT_EQ(capped.result, ReplayCheck::Result::Capped);
    EXPECT_NE(capped.message.find("runs 108000 frames; the limit is 40000"), std::string::npos) << capped.message;
    EXPECT_EQ(exitCode(capped.result), 4);
    // ...and one within it stops once the time runs out.
    ReplayLimits quick;
    quick.maxFrames = 200000;
    quick.maxSeconds = 0;
    const ReplayCheck late = checkReplay(hour, quick, std::chrono::steady_clock::now());
    EXPECT_EQ(late.result, ReplayCheck::Result::Capped);
    EXPECT_NE(late.message.find("time limit"), std::string::npos) << late.message;
}

// The zone runs kept in tests/data/replays (tools/rerecord_replays.sh makes them): each still plays
// exactly as recorded, to a victory. A change to the game that shifts a zone fails here.
TEST(Replay, TheRecordedZoneRunsStillPlayAsRecorded) {
    const std::filesystem::path dir = std::filesystem::path(IRONWING_TEST_DATA) / "replays";
    for (const std::string& scene : missionScenes()) {
        SCOPED_TRACE(scene);
        const ReplayRead read = readReplay(dir / (scene + ".iwr"));
        ASSERT_TRUE(read.replay) << read.error;
        EXPECT_EQ(read.replay->scene, scene);
        EXPECT_EQ(read.replay->outcome, ReplayOutcome::Victory);
        const ReplayCheck check = checkReplay(*read.replay, ReplayLimits{}, kNoDeadline);
        EXPECT_EQ(check.result, ReplayCheck::Result::Verified)
            << check.message << " (if the change is meant to change runs: bash tools/rerecord_replays.sh)";
    }
}

// The same runs flown afresh by the bot on their seeds: it taps, drags and bombs exactly as it did
// when they were recorded. The bot's speed-ups must never change a decision, so a zone that is only
// as hard as it was plays the same way.
TEST(Replay, TheBotFliesTheRecordedZoneRunsAgainInputForInput) {
    const std::filesystem::path dir = std::filesystem::path(IRONWING_TEST_DATA) / "replays";
    for (const std::string& scene : missionScenes()) {
        SCOPED_TRACE(scene);
        const ReplayRead read = readReplay(dir / (scene + ".iwr"));
        ASSERT_TRUE(read.replay) << read.error;
        const Replay again = botRun(scene, read.replay->seed);
        EXPECT_EQ(again.frames, read.replay->frames);
        EXPECT_EQ(again.hashes, read.replay->hashes);
        EXPECT_EQ(again.finalScore, read.replay->finalScore);
        ASSERT_EQ(again.events.size(), read.replay->events.size());
        for (std::size_t i = 0; i < again.events.size(); ++i)
            ASSERT_EQ(again.events[i], read.replay->events[i]) << "event " << i << " of frame " << again.events[i].frame;
    }
}

}  // namespace
}  // namespace iw
