#include "app/campaign.h"
#include "app/replay_check.h"

#include <numeric>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/zone_select.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/replay/input_feed.h"
#include "game/replay/run_replays.h"

namespace iw {
namespace {

// A player's look at a screen before the next tap, in frames.
constexpr long long kGlance = 15;
// Names of the front end's buttons that the run taps.
const char* const kMenuPlay = "playBTN";
const char* const kZonePlay = "zonePlayBTN";
const char* const kLaunch = "launchBTN";
const char* const kCloseNotice = "closeBossRushBTN";
const char* const kSubmit = "submitScoreBTN";
const char* const kClosingMenu = "closingMenuBTN";

}  // namespace

Campaign::Campaign(World& world, std::vector<Zone> zones, std::string closingScene, std::vector<Zone> encore)
    : world(world), zones(std::move(zones)), closingScene(std::move(closingScene)) {
    campaignZones = this->zones.size();
    for (Zone& z : encore) this->zones.push_back(std::move(z));
}

std::string Campaign::stateName(State s) {
    switch (s) {
        case State::Finished:
            return "finished";
        case State::Lost:
            return "lost";
        case State::Stuck:
            return "stuck";
        case State::Running:
            break;
    }
    return "running";
}

int Campaign::legTotal() const {
    return std::accumulate(played.begin(), played.end(), 0,
                           [](int sum, const Leg& l) { return sum + l.score; });
}

bool Campaign::tap(const std::string& name) {
    for (Button* b : world.findObjects<Button>()) {
        if (b->entity().name() != name || !b->interactable || !b->isLive()) continue;
        // Through the UI's own hit test: a covered button is not tapped.
        if (buttonAt(world, b->rect.centre()) != b) continue;
        InputFeed::of(world).tap(b->rect.centre());
        return true;
    }
    return false;
}

void Campaign::stop(State s, std::string reason) {
    now = s;
    why = std::move(reason);
}

const Campaign::Zone* Campaign::zoneOfMission(const std::string& name) const {
    for (const Zone& z : zones)
        if (z.mission == name) return &z;
    return nullptr;
}

const Campaign::Zone* Campaign::nextZone() const {
    return played.size() < zones.size() ? &zones[played.size()] : nullptr;
}

ReplayRecorder& Campaign::recorder() {
    if (!recording) {
        ReplayRecorder::Settings settings;
        settings.seed = seed;
        settings.records = [this](const std::string& name) { return zoneOfMission(name) != nullptr; };
        settings.identity = replayBuildIdentity;
        recording = &ReplayRecorder::install(world, std::move(settings));
        recording->onClosed = [this](const Replay& replay) { RunReplays::of(world).add(replay); };
    }
    return *recording;
}

void Campaign::beforeFrame(long long frame) {
    recorder();
    if (over()) return;
    // Each screen and zone has its limit; this one catches a run that goes round in circles.
    const long long runLimit = (long long)(zones.size() + 1) * (legFrameLimit + 6 * screenFrameLimit);
    if (++framesPlayed > runLimit) {
        stop(State::Stuck, "the run took more than " + std::to_string(runLimit) + " frames");
        return;
    }
    if (world.activeSceneName() != scene) {
        scene = world.activeSceneName();
        sceneFrames = 0;
        zoneChosen = false;
        briefingSeen.clear();
        briefingStill = 0;
        nameTyped = false;
        submitTapped = false;
    }
    ++sceneFrames;
    if (const Zone* zone = zoneOfMission(scene))
        mission(frame, *zone);
    else if (scene == closingScene)
        closing();
    else
        frontEnd();
}

void Campaign::mission(long long frame, const Zone& zone) {
    if (sceneFrames == 1) {
        const Zone* expected = nextZone();
        if (!expected || expected->mission != zone.mission) {
            stop(State::Stuck, "came to " + zone.mission + " while " +
                                   (expected ? expected->mission : std::string("the closing scene")) +
                                   " was next");
            return;
        }
        bot = std::make_unique<AutoplayBot>(world);
        played.push_back(Leg{zone.label, zone.mission});
    }
    Leg& leg = played.back();
    if (leg.outcome == AutoplayBot::Outcome::Victory) {
        // The victory button has been pressed: the next scene is loading.
        if (sceneFrames - leg.frames > screenFrameLimit)
            stop(State::Stuck, "the victory in " + zone.mission + " led nowhere");
        return;
    }
    bot->beforeFrame(frame);
    const AutoplayBot::Summary s = bot->summary();
    leg.heartsLost = s.heartsLost;
    leg.frames = s.frames;
    if (auto* score = world.findObject<ScoreManager>()) leg.score = score->Score;
    if (bot->finished()) {
        leg.outcome = s.outcome;
        if (s.outcome != AutoplayBot::Outcome::Victory) stop(State::Lost, "defeat in " + zone.mission);
    } else if (sceneFrames > legFrameLimit) {
        stop(State::Stuck, zone.mission + " not decided after " + std::to_string(legFrameLimit) + " frames");
    }
}

void Campaign::frontEnd() {
    const bool menu = world.findObject<MenuBTNManager>() != nullptr;
    if (menu && sceneFrames == 1) {
        // Play on the menu starts a new run (the carried score goes back to 0): only at the start.
        if (!menuExpected) {
            stop(State::Stuck, "back on the menu in the middle of the run");
            return;
        }
    }
    if (sceneFrames > screenFrameLimit) {
        stop(State::Stuck, "stuck on " + scene);
        return;
    }
    if (sceneFrames % kGlance != 0) return;
    // A notice over the screen is read and closed first, as a player would.
    if (tap(kCloseNotice)) return;

    if (menu) {
        if (menuExpected && tap(kMenuPlay)) menuExpected = false;
        return;
    }
    if (world.findObject<ZoneSelect>()) {
        const Zone* next = nextZone();
        if (!next) {
            stop(State::Stuck, "back on zone select with every zone played");
            return;
        }
        if (!zoneChosen) {
            zoneChosen = tap("zone" + next->label + "BTN");
            return;
        }
        tap(kZonePlay);
        return;
    }
    // An intro: launch once its briefing has been typed out (it stands still for a glance).
    std::string briefing;
    for (Text* t : world.findObjects<Text>())
        if (t->entity().name() == "briefing") briefing = t->text;
    if (briefing != briefingSeen) {
        briefingSeen = briefing;
        briefingStill = 0;
        return;
    }
    if (++briefingStill >= 1) tap(kLaunch);
}

void Campaign::closing() {
    if (played.size() < campaignZones || (played.size() > campaignZones && played.size() < zones.size())) {
        stop(State::Stuck, "came to " + closingScene + " before every zone was played");
        return;
    }
    if (sceneFrames > screenFrameLimit) {
        stop(State::Stuck, "stuck on " + closingScene);
        return;
    }
    if (sceneFrames % kGlance != 0) return;
    if (!nameTyped) {
        // The name, typed as the desktop front end types into the field.
        InputFeed::of(world).type(pilotName);
        nameTyped = true;
        return;
    }
    if (!submitTapped) {
        if (tap(kSubmit)) {
            submitTapped = scoreSubmitted = true;
            submittedAt = sceneFrames;
        }
        return;
    }
    // Whatever the upload does, the run does not wait for it past a glance.
    if (sceneFrames - submittedAt < kGlance) return;
    if (nextZone()) {
        // On to the encore, from the menu.
        menuExpected = true;
        tap(kClosingMenu);
        return;
    }
    stop(State::Finished, "");
}

}  // namespace iw
