// ironwing: the game. Opens the window, or plays a scene headless with the autoplay bot and prints
// what happened.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "app/autoplay_bot.h"
#include "app/campaign.h"
#include "app/replay_check.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/store/saved_store.h"
#include "game/replay/input_feed.h"
#include "game/replay/replay_player.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/run_replays.h"
#include "game/services/saved_keys.h"

#ifdef IRONWING_HAS_DESKTOP
#include "platform/desktop_app.h"
#endif
#ifdef IRONWING_HAS_ADS
#include "platform/ads/desktop_ad_service.h"
#endif
#ifdef IRONWING_HAS_LEADERBOARD
#include "platform/leaderboard/http_leaderboard_client.h"
#endif

namespace {

using iw::Campaign;
using iw::ZoneStop;
namespace keys = iw::keys;
namespace names = iw::names;

// One set of options serves all the modes, and each run function reads only the fields it needs.
// An empty string means that the option was not given.
struct Options {
    bool headless = false;
    bool campaign = false;
    bool withRush = false;
    std::string scene;
    unsigned long long seed = 1;
    // A negative count means that --frames was not given: the option's check refuses anything
    // under 1, so the command line cannot produce it. Each mode then picks its own meaning: 9000
    // frames headless, the Campaign's own leg limit, or no limit in the window.
    long long frames = -1;
    std::string save;
    bool autoplay = false;
    bool noAudio = false;
    bool fullscreen = false;
    int width = 540;
    int height = 960;
    bool verbose = false;
    bool traceHits = false;
    bool listMissions = false;
    std::string screenshot;
    std::string leaderboardUrl;
    std::string caBundle;
    std::string record;
    std::string replay;
    bool verify = false;
};

// The step in seconds that runHeadless and runWindow play with and that startRecording writes into
// its settings; playing and recording have to agree or a replay would step differently.
// runCampaign leaves both at their defaults, so a change here does not reach it.
constexpr float kFrameTime = 1.0f / 30.0f;

// The list is fetched on the first call and kept, as the recorder's filter asks again for scene
// after scene. The match is on the exact name.
bool isMission(const std::string& scene) {
    static const std::vector<std::string> missions = iw::missionScenes();
    return std::find(missions.begin(), missions.end(), scene) != missions.end();
}

// Records the scenes a run plays: `only` when given, else every mission scene.
iw::ReplayRecorder& startRecording(iw::World& world, unsigned long long seed, std::string only) {
    // Both callers install the recorder before they load the first scene, so that it is in place
    // when that scene starts.
    iw::ReplayRecorder::Settings settings;
    settings.seed = seed;
    settings.frameTime = kFrameTime;
    // The filter owns its copy of the name, because it is called long after this function has
    // returned. With "SceneOne" it takes that scene alone, so the scene that follows a victory is
    // not recorded; with "" it takes whatever isMission accepts.
    settings.records = [only = std::move(only)](const std::string& scene) {
        return only.empty() ? isMission(scene) : scene == only;
    };
    settings.identity = iw::replayBuildIdentity;
    iw::ReplayRecorder& recorder = iw::ReplayRecorder::install(world, std::move(settings));
    // Each closed replay joins the world's chain in the order of closing. The callback holds the
    // world by reference, so the world has to outlive the recorder's use.
    recorder.onClosed = [&world](const iw::Replay& replay) { iw::RunReplays::of(world).add(replay); };
    return recorder;
}

// The first replay goes to `file`, each later one beside it with its number: r.iwr, r-2.iwr, ...
std::filesystem::path replayPath(const std::string& file, std::size_t index) {
    if (index == 0) return file;
    const std::filesystem::path p(file);
    // The number is index + 1 because the plain name counts as the first: "out/r.iwr" with index 1
    // gives "out/r-2.iwr". Only the last extension is split off, so "a.b.iwr" becomes "a.b-2.iwr",
    // and a name without one, "run", becomes "run-2".
    return p.parent_path() / (p.stem().string() + "-" + std::to_string(index + 1) + p.extension().string());
}

// Writes what the recorder closed; false (with a message) when there was nothing or a write failed.
bool writeReplays(const iw::ReplayRecorder& recorder, const std::string& file) {
    // Only closed replays are listed here, so the callers call finish() on the recorder first.
    if (recorder.replays().empty()) {
        std::cerr << "ironwing: nothing was recorded (no scene to record was played)\n";
        return false;
    }
    for (std::size_t i = 0; i < recorder.replays().size(); ++i) {
        const iw::Replay& replay = recorder.replays()[i];
        const std::filesystem::path path = replayPath(file, i);
        const std::string bytes = iw::encodeReplay(replay);
        // Binary mode keeps the encoded bytes as they are on platforms that translate line ends,
        // and an existing file of that name is replaced.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closed before the test below, since the last buffered bytes are written only now and a
        // full disk may not show until then. A file that did not open fails the same test, because
        // the write on it does nothing. Replays already written before a failure stay on disk.
        out.close();
        if (!out) {
            std::cerr << "ironwing: could not write the replay " << path.string() << "\n";
            return false;
        }
        // This goes to the error stream, which leaves standard output to the run's summary.
        std::cerr << "ironwing: recorded " << replay.scene << " (" << replay.frames << " frames, "
                  << iw::replayOutcomeName(replay.outcome) << ", score " << replay.finalScore << ", " << bytes.size()
                  << " bytes) to " << path.string() << "\n";
    }
    return true;
}

// Game log lines: warnings and errors always, information only when asked.
void routeLog(iw::World& world, bool verbose) {
    world.log().setEcho(false);
    // The flag is captured by value, as the sink stays with the world after this function returns.
    world.log().setSink([verbose](const iw::LogLine& line) {
        if (line.level == iw::LogLevel::Info && !verbose) return;
        std::fprintf(stderr, "[%s] %s\n", iw::levelName(line.level), line.text.c_str());
    });
}

// A command-line check: a whole number of at least `least`, with a message that says so.
CLI::Validator wholeNumberFrom(long long least) {
    // The text is parsed as a signed long long, so the largest number accepted is
    // 9223372036854775807, for the unsigned seed too.
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            std::size_t used = 0;
            long long value = 0;
            try {
                // stoll stops at the first character that is no digit and reports how far it came:
                // "12x" gives 12 with used = 2, which the length test below turns down. "abc" and
                // a number too large for long long throw instead, and used goes back to 0.
                value = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The test for empty text is needed on its own: stoll throws on "", used becomes 0,
            // and that equals the text's length of 0.
            if (used != text.size() || text.empty() || value < least)
                return "must be a whole number of " + std::to_string(least) + " or more, not " + text;
            // CLI11 takes an empty string as "valid" and any other string as the error to show.
            return {};
        },
        "INT>=" + std::to_string(least));
}

// An unknown --scene: says so and lists the names there are.
int unknownScene(const iw::World& world, const std::string& scene) {
    std::cerr << "ironwing: no scene named \"" << scene << "\". Scenes:";
    for (const std::string& name : world.sceneNames()) std::cerr << " " << name;
    std::cerr << "\n";
    // The code for a bad command line, returned from here so that callers can pass it straight on.
    return 2;
}

// A headless world: its log, its save and the scenes. A given save file is used as the game would;
// otherwise a fresh store in memory, so that the same seed always gives the same run.
void prepareHeadless(iw::World& world, const Options& o) {
    // The log is routed first, so that what openSaves reports about the save file already goes
    // through the filter.
    routeLog(world, o.verbose);
    if (!o.save.empty())
        world.setStore(iw::keys::openSaves(std::filesystem::path(o.save), world.log()));
    iw::registerScenes(world);
}

int runHeadless(const Options& o) {
    iw::World world(iw::WorldOptions{o.seed, false});
    prepareHeadless(world, o);
    const std::string scene = o.scene.empty() ? "SceneOne" : o.scene;
    if (!world.hasScene(scene)) return unknownScene(world, scene);
    // 9000 frames are 300 seconds of game at 30 frames a second.
    const long long frames = o.frames < 0 ? 9000 : o.frames;

    // Stays null without --record, and the end of the run tests it before writing. The recorder
    // gets the scene's name, so starting from "Menu" records the menu and not the mission the bot
    // goes on to.
    iw::ReplayRecorder* recorder = o.record.empty() ? nullptr : &startRecording(world, o.seed, scene);
    iw::HeadlessRunner runner(world, kFrameTime);
    runner.load(scene);
    iw::AutoplayBot bot(world);
    bot.traceHits = o.traceHits;
    // The bot acts ahead of each frame, so that what it does counts in the frame about to be
    // played.
    runner.beforeFrame = [&bot](iw::World&, long long frame) { bot.beforeFrame(frame); };
    const auto begin = std::chrono::steady_clock::now();
    // The run ends when the frames are played or the bot has seen the mission's outcome.
    while (runner.framesRun() < frames && !bot.finished()) runner.run(1);
    // One more frame lets the victory button's scene change and its saved values land.
    if (bot.finished() && runner.framesRun() < frames) runner.run(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const iw::AutoplayBot::Summary s = bot.summary();
    std::cout << "ironwing headless run\n"
              << "  scene:             " << scene << "\n"
              << "  seed:              " << o.seed << "\n"
              << "  frames:            " << runner.framesRun() << " (" << double(runner.framesRun()) / 30.0
              << " s of game at 30 fps)\n"
              << "  outcome:           " << iw::AutoplayBot::outcomeName(s.outcome) << "\n"
              << "  score:             " << s.score << "\n"
              << "  hearts lost:       " << s.heartsLost << "\n"
              << "  enemies destroyed: " << s.enemiesDestroyed << "\n"
              << "  bombs dropped:     " << s.bombsDropped << "\n"
              << "  wall time:         " << seconds << " s\n";
    // The summary is already printed by now, so a replay that cannot be written changes the exit
    // code but hides no result.
    if (recorder) {
        recorder->finish();
        if (!writeReplays(*recorder, o.record)) return 2;
    }
    // A defeat or an undecided mission also exits with 0: here the outcome is told in the summary
    // alone, unlike in runCampaign.
    return 0;
}

// Plays a replay headless and checks every state hash: 0 when all match, 3 at the first that does
// not, 2 for a file that cannot be played here.
int runVerify(const Options& o) {
    const iw::ReplayRead read = iw::readReplay(o.replay);
    if (!read.replay) {
        std::cerr << "ironwing: " << read.error << "\n";
        return 2;
    }
    iw::ReplayLimits limits;
    limits.maxFrames = iw::replay_caps::kFrames;
    // The time passed is the latest the clock can hold, which it does not reach in practice, so
    // the check is bounded by frames and not by wall time.
    const iw::ReplayCheck check =
        iw::checkReplay(*read.replay, limits, std::chrono::steady_clock::time_point::max(), true);
    if (check.result == iw::ReplayCheck::Result::Verified) {
        std::cout << o.replay << ": " << check.message << "\n";
        return 0;
    }
    std::cerr << "ironwing: " << o.replay << ": " << check.message << "\n";
    return iw::exitCode(check.result);
}

// The stop's word becomes the zone's label, and Campaign builds the zone-select button's name from
// it: "One" is looked up as "zoneOneBTN". A word that does not match its button leaves the run
// stuck on zone select.
Campaign::Zone campaignZone(const ZoneStop& stop) { return Campaign::Zone{stop.word, stop.intro, stop.mission}; }

// The whole run from the menu: every built zone in order, the closing scene's submit, and with
// --with-rush the boss rush after it. Exit code 0 only when every zone was won and the score sent.
int runCampaign(const Options& o) {
    iw::World world(iw::WorldOptions{o.seed, false});
    prepareHeadless(world, o);
    std::vector<Campaign::Zone> zones, encore;
    for (const ZoneStop& stop : iw::campaignZones()) zones.push_back(campaignZone(stop));
    if (o.withRush) {
        const ZoneStop rush = iw::rushZone();
        // Number 0 marks a rush that is not there; the run is refused before any frame is played.
        if (rush.number == 0) {
            std::cerr << "ironwing: zone Eight (the boss rush) is not built yet\n";
            return 2;
        }
        encore.push_back(campaignZone(rush));
    }
    Campaign campaign(world, zones, names::closingScene, encore);
    // The seed has to be set before the first frame, since that frame installs the campaign's
    // recorder with the seed it finds then.
    campaign.seed = o.seed;
    // Here --frames limits each zone, not the whole run. The run's own limit grows from it: with 3
    // zones and 5000 frames it is (3 + 1) * (5000 + 6 * 900) = 41600.
    if (o.frames >= 0) campaign.legFrameLimit = o.frames;

    iw::HeadlessRunner runner(world);
    // The campaign expects to begin on the menu, where it taps play; starting on a mission other
    // than the first zone's would stop it as stuck.
    runner.load("Menu");
    // The loop below needs no frame count of its own, because the campaign counts its frames and
    // stops itself as stuck once its limit is passed.
    runner.beforeFrame = [&campaign](iw::World&, long long frame) { campaign.beforeFrame(frame); };
    const auto begin = std::chrono::steady_clock::now();
    while (!campaign.over()) runner.run(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::cout << "ironwing headless campaign\n"
              << "  seed:   " << o.seed << "\n";
    // A leg is added on arrival in its mission, so zones that were not reached have no line here.
    // The widths are repeated because setw holds for one value only, while left and right hold
    // until changed.
    for (const Campaign::Leg& leg : campaign.legs())
        std::cout << "  zone " << std::left << std::setw(6) << leg.label << std::setw(11) << leg.mission
                  << std::setw(8) << iw::AutoplayBot::outcomeName(leg.outcome) << std::right << " score "
                  << std::setw(6) << leg.score << "  hearts lost " << leg.heartsLost << "  frames " << leg.frames
                  << "\n";
    std::cout << "  closing scene: " << (campaign.submitted() ? "score submitted" : "score not submitted") << "\n"
              << "  total:  " << campaign.legTotal() << " (saved TrueScore " << world.store().getInt(keys::TrueScore)
              << ")\n"
              << "  frames: " << runner.framesRun() << " (" << double(runner.framesRun()) / 30.0
              << " s of game at 30 fps)\n"
              << "  result: " << Campaign::stateName(campaign.state())
              << (campaign.reason().empty() ? "" : " (" + campaign.reason() + ")") << "\n"
              << "  wall time: " << seconds << " s\n";
    // recorder() returns the recorder installed at the first frame. It is finished even without
    // --record, and before writeReplays, which sees closed replays only.
    campaign.recorder().finish();
    if (!o.record.empty() && !writeReplays(campaign.recorder(), o.record)) return 2;
    // The default stands for Stuck, as the loop above does not end while the campaign is Running.
    // A failed write of the replays has already returned 2, whatever the result.
    switch (campaign.state()) {
        case Campaign::State::Finished: return 0;
        case Campaign::State::Lost: return 1;
        default: return 3;
    }
}

#ifdef IRONWING_HAS_DESKTOP
iw::DesktopOptions desktopOptions(const Options& o) {
    iw::DesktopOptions desktop;
    desktop.width = o.width;
    desktop.height = o.height;
    desktop.fullscreen = o.fullscreen;
    desktop.audio = !o.noAudio;
    return desktop;
}
#endif

int runWindow(const Options& o) {
#ifdef IRONWING_HAS_DESKTOP
    iw::World world(iw::WorldOptions{o.seed, false});
    routeLog(world, o.verbose);
    // Without --save the window still opens a lasting store, at the place openSaves chooses,
    // whereas a headless run keeps its fresh one in memory.
    if (o.save.empty())
        world.setStore(iw::keys::openSaves(std::nullopt, world.log()));
    else
        world.setStore(iw::keys::openSaves(std::filesystem::path(o.save), world.log()));
    iw::registerScenes(world);
    const std::string scene = o.scene.empty() ? "Menu" : o.scene;
    if (!world.hasScene(scene)) return unknownScene(world, scene);
    const iw::DesktopOptions desktop = desktopOptions(o);
    std::string why;
    auto app = iw::DesktopApp::open(world, desktop, why);
    if (!app) {
        std::cerr << "ironwing: cannot open the game window (" << why << "); playing headless instead\n";
        // runHeadless builds a world of its own from these options and its own defaults apply:
        // without --scene it plays SceneOne and not the menu, and without --save it leaves the
        // player's saved game alone.
        Options headless = o;
        headless.headless = true;
        return runHeadless(headless);
    }
    // The window plays with the stand-in ad network and the online table; headless runs have
    // neither, so they stay the same for a seed.
    // Ads stay out of recorded runs: their answers are not input a replay holds. Every mission is
    // recorded (the score form sends a run's replays), so the window plays without them.
#ifdef IRONWING_HAS_LEADERBOARD
    if (o.leaderboardUrl.empty()) {
        // Nothing to talk to: the table panels say they are offline, and nothing retries.
        world.log().warning("Leaderboard: no service configured (--leaderboard-url); the online table is offline");
    } else {
        // Installed before the first scene is loaded, so that the client is there when the scene
        // starts.
        iw::LeaderboardClientSettings board;
        board.baseUrl = o.leaderboardUrl;
        board.caBundlePath = o.caBundle;
        iw::HttpLeaderboardClient::install(world, board);
    }
#endif
    // Each mission is recorded; a fixed frame time makes the recording play again exactly.
    iw::ReplayRecorder& recorder = startRecording(world, o.seed, "");
    app->fixedFrameTime = kFrameTime;
    world.loadScene(scene);
    // Made after the scene is loaded, as in runHeadless, and null unless --autoplay was given.
    std::unique_ptr<iw::AutoplayBot> bot;
    if (o.autoplay) bot = std::make_unique<iw::AutoplayBot>(world);
    if (o.frames >= 0 || bot) {
        // Paced frames with the bot (if any) playing; stops at the frame count or when closed.
        using clock = std::chrono::steady_clock;
        // With the bot and no --frames the count has no end, and closing the window is what stops
        // the loop.
        for (long long f = 1; o.frames < 0 || f <= o.frames; ++f) {
            // The frame about to be played has the next number, hence the + 1.
            if (bot) bot->beforeFrame(world.frameCount() + 1);
            // Taken before the frame, so that the sleep fills only what is left of the 33 ms: a
            // frame of 10 ms is followed by about 23 ms of sleep, and one of 40 ms by none.
            const auto now = clock::now();
            if (!app->frame(kFrameTime)) break;
            std::this_thread::sleep_until(now + std::chrono::milliseconds(33));
        }
    } else {
        app->run();
    }
    // A window that was closed is not asked for a picture. A failure here prints a message and
    // leaves the exit code as it is.
    if (!o.screenshot.empty() && !app->closed() && !app->saveBmp(o.screenshot))
        std::cerr << "ironwing: could not write " << o.screenshot << "\n";
    recorder.finish();
    if (!o.record.empty() && !writeReplays(recorder, o.record)) return 2;
    return 0;
#else
    std::cerr << "ironwing: built without the desktop front end; playing headless instead\n";
    Options headless = o;
    headless.headless = true;
    return runHeadless(headless);
#endif
}

// Plays a replay in the window at its own pace: P or Space pauses, 2 and 4 play two or four times
// as fast, 1 back to normal. The player's own input does not reach the game meanwhile.
int runWatch(const Options& o) {
    // The world is built from the replay itself: --seed, --scene and --save are not read in this
    // mode.
    const iw::ReplayRead read = iw::readReplay(o.replay);
    if (!read.replay) {
        std::cerr << "ironwing: " << read.error << "\n";
        return 2;
    }
    std::string why;
    std::unique_ptr<iw::World> world = iw::replayWorld(*read.replay, why, true);
    if (!world) {
        std::cerr << "ironwing: " << o.replay << ": " << why << "\n";
        return 2;
    }
#ifdef IRONWING_HAS_DESKTOP
    const iw::DesktopOptions desktop = desktopOptions(o);
    auto app = iw::DesktopApp::open(*world, desktop, why);
    if (!app) {
        std::cerr << "ironwing: cannot open the game window (" << why << "); checking the replay headless instead\n";
        return runVerify(o);
    }
    iw::InputFeed::of(*world).live = false;
    // The player is a service of the world that replayWorld returned, and the code below relies on
    // its being there.
    iw::ReplayPlayer& player = *world->service<iw::ReplayPlayer>();
    bool paused = false;
    int speed = 1;
    // The speed keys do not end a pause; a speed chosen while paused applies once play goes on.
    app->keyFilter = [&](int key) {
        switch (key) {
            case 'p':
            case ' ': paused = !paused; return true;
            case '1': speed = 1; return true;
            case '2': speed = 2; return true;
            case '4': speed = 4; return true;
            default: return false;
        }
    };
    using clock = std::chrono::steady_clock;
    // The step in seconds is turned into whole clock ticks so that it can be added to a time
    // point; a step of 1/30 s comes to about 33.3 ms.
    const auto tick = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(read.replay->frameTime));
    auto next = clock::now();
    bool told = false;
    for (;;) {
        // Paused or at the end, the window is still served but no frame is played, so the last
        // picture stays up until the window is closed.
        if (paused || player.finished()) {
            if (!app->idle()) break;
        } else {
            bool open = true;
            // Faster play runs more frames in one tick, each with the replay's own step, because a
            // longer step would change the game and break the state hashes. At speed 4 with two
            // frames left, only those two are played.
            for (int i = 0; i < speed && !player.finished() && open; ++i) {
                // The player's two calls enclose each frame and have to stay paired with it, in
                // this order.
                player.beforeFrame();
                open = app->frame(read.replay->frameTime);
                player.afterFrame();
            }
            if (!open) break;
        }
        // The loop goes on after the last frame, so the flag keeps the result from being printed
        // again on each tick.
        if (player.finished() && !told) {
            told = true;
            if (const auto& d = player.divergence())
                std::cout << o.replay << ": diverges at frame " << d->frame << " (" << d->what << ")\n";
            else
                std::cout << o.replay << ": played to the end, every state hash matched (score " << player.finalScore()
                          << ")\n";
        }
        // The next time is counted from the planned one, so a sleep that ends 2 ms late does not
        // push later frames back. If the plan is already past, it restarts from now: with a 33 ms
        // tick, a frame of 40 ms moves the plan to 40, and a long stall is not followed by a burst
        // of fast frames.
        next += tick;
        const auto now = clock::now();
        if (next > now)
            std::this_thread::sleep_until(next);
        else
            next = now;
    }
    // A replay that diverged exits with 0 as well; scripts that need the result in the exit code
    // use --verify.
    return 0;
#else
    std::cerr << "ironwing: built without the desktop front end; checking the replay headless instead\n";
    return runVerify(o);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"ironwing: a vertically scrolling shoot-'em-up.\n"
                 "Without options it opens the game window on the main menu. With --headless it plays a\n"
                 "scene without a window, driven by the built-in autoplay bot, and prints a summary."};
    cli.add_flag("--headless", o.headless, "Play without a window: the autoplay bot plays the scene");
    cli.add_flag("--campaign", o.campaign,
                 "Headless: play a whole run from the menu, every built zone in order by the front end's buttons, "
                 "to the closing score scene; prints one line per zone. Exits 1 on a defeat, 3 if the run gets stuck");
    cli.add_flag("--with-rush", o.withRush, "With --campaign: after the closing scene's submit, play the boss rush");
    cli.add_option("--scene", o.scene, "Scene to open (\"Menu\", \"ZoneSelect\", \"SceneOneIntro\", \"SceneOne\", ...; "
                                       "default: Menu in the window, SceneOne headless; from the menu the bot "
                                       "plays zone One, or the training while zone One is locked)");
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers (0 or more); the same seed gives the same run")
        ->default_val(1)
        ->check(wholeNumberFrom(0));
    cli.add_option("--frames", o.frames,
                   "Frames to play at 30 per second (headless default 9000; the run also ends once the mission "
                   "is won or lost). With --campaign: the most frames one zone may take. In the window: play "
                   "this many frames, then close")
        ->check(wholeNumberFrom(1));
    cli.add_option("--save", o.save,
                   "Saved-game file to use. Default: the window uses $XDG_DATA_HOME/ironwing/saves.db; a headless "
                   "run starts from a fresh in-memory save so runs repeat");
    cli.add_flag("--autoplay", o.autoplay, "In the window, let the autoplay bot play");
    cli.add_flag("--no-audio", o.noAudio, "Do not open the audio device: play silently");
    cli.add_flag("--fullscreen", o.fullscreen,
                 "Start in fullscreen for this run (F11 and the Options screen toggle it, and are saved)");
    cli.add_option("--width", o.width, "Window width in pixels, 240 to 7680")->default_val(540)->check(CLI::Range(240, 7680));
    cli.add_option("--height", o.height, "Window height in pixels, 320 to 4320")
        ->default_val(960)
        ->check(CLI::Range(320, 4320));
    cli.add_option("--screenshot", o.screenshot, "In the window: save a BMP picture of the last frame to this file");
    cli.add_option("--leaderboard-url", o.leaderboardUrl,
                   "Window: base URL of the leaderboard service (https, or http to 127.0.0.1 for a local one)");
    cli.add_option("--ca-bundle", o.caBundle,
                   "Window: PEM file of the certificate authorities to trust for the leaderboard (default: the "
                   "system's)");
    cli.add_flag("--verbose", o.verbose, "Also print the game's information log lines");
    cli.add_flag("--trace-hits", o.traceHits,
                 "Headless: at every heart the bot loses, print where the ship was and what was near it");
    cli.footer("Keys in the window: A / D (or the arrows) steer under left-right control, drag the mouse under\n"
               "free roam, B drops a bomb, Esc pauses and resumes (and goes back on the menus), F11 toggles\n"
               "fullscreen. The menu's OPTIONS rebinds the steering, bomb and pause keys.");
    cli.add_option("--record", o.record,
                   "Record the run to this replay file (.iwr), in the window or headless, bot or player. Headless "
                   "it records the scene played; in the window and with --campaign each mission, the first to FILE "
                   "and the later ones beside it as FILE-2, FILE-3, ...");
    cli.add_option("--replay", o.replay,
                   "Play a replay file: in the window at its own pace (P or Space pause, 2 and 4 for twice and four "
                   "times the speed, 1 back to normal); headless (or with --verify) it checks the replay");
    cli.add_flag("--verify", o.verify,
                 "With --replay: play it headless and check every state hash. Exit 0 when all match, 3 with the "
                 "first frame that differs, 2 for a file that is damaged, truncated, empty, of another format "
                 "version or of another build, or over the limits");
    cli.add_flag("--list-missions", o.listMissions,
                 "Print the mission scenes the game holds, one a line in campaign order, and exit");
    // On a parse error or --help this macro prints the message and returns from main, so the code
    // below sees only values that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    // Answered before the options are checked against each other, so it works alongside any other
    // valid ones.
    if (o.listMissions) {
        for (const std::string& scene : iw::missionScenes()) std::cout << scene << "\n";
        return 0;
    }
    if (o.verify && o.replay.empty()) {
        std::cerr << "ironwing: --verify goes with --replay FILE\n";
        return 2;
    }
    if (!o.replay.empty() && !o.record.empty()) {
        std::cerr << "ironwing: --replay and --record cannot go together\n";
        return 2;
    }
    // A replay comes before the other modes, so --campaign or --scene beside it has no effect. The
    // condition reads as (headless or verify) ? check : watch.
    if (!o.replay.empty()) return o.headless || o.verify ? runVerify(o) : runWatch(o);
    // The campaign needs no --headless. As it returns here, a --with-rush that reaches the next
    // test was given without --campaign.
    if (o.campaign) return runCampaign(o);
    if (o.withRush) {
        std::cerr << "ironwing: --with-rush goes with --campaign\n";
        return 2;
    }
    return o.headless ? runHeadless(o) : runWindow(o);
}
