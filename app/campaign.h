#pragma once
// The headless campaign: a whole run from the main menu, the way a player taps through it. It
// walks the front end by its buttons (play on the menu, the next zone and play on zone select, the
// briefing's launch), hands each mission to a fresh autoplay bot, follows the victory button into
// the next zone, and ends on the closing scene after submitting the run's score there. Zones given
// as an encore are played after that submit, back through the menu (the boss rush).

#include <memory>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "engine/core/world.h"
#include "game/replay/replay_recorder.h"

namespace iw {

class Campaign {
public:
    // One zone of the run, in the order played.
    struct Zone {
        std::string label;    // "Zero", "One", ...: its zone-select button is "zone<label>BTN"
        std::string intro;    // its briefing scene
        std::string mission;  // its mission scene
    };
    // What the run made of one zone.
    struct Leg {
        std::string label;
        std::string mission;
        AutoplayBot::Outcome outcome = AutoplayBot::Outcome::Running;
        int score = 0;  // the zone's own points (ScoreManager.Score)
        int heartsLost = 0;
        long long frames = 0;  // frames spent in the mission scene
    };
    enum class State { Running, Finished, Lost, Stuck };

    Campaign(World& world, std::vector<Zone> zones, std::string closingScene, std::vector<Zone> encore = {});

    std::string pilotName = "IRONWING";  // typed into the closing scene's name field
    long long legFrameLimit = 30000;     // a mission not decided by then counts as stuck
    long long screenFrameLimit = 900;    // frames a front-end screen may take

    std::uint64_t seed = 1;              // each zone's recording starts the zone afresh on it

    // Before each frame: looks at the scene and taps or lets the mission's bot play.
    void beforeFrame(long long frame);

    State state() const { return now; }
    bool over() const { return now != State::Running; }
    // Why a run that did not finish stopped.
    const std::string& reason() const { return why; }
    const std::vector<Leg>& legs() const { return played; }
    bool submitted() const { return scoreSubmitted; }
    // The zones' points added up.
    int legTotal() const;
    // Every zone is recorded as it is played: the recorder holds each zone's replay, and the run's
    // chain of them (one per zone, as file bytes, for the score upload) is RunReplays::of(world).
    ReplayRecorder& recorder();

    static std::string stateName(State s);

private:
    bool tap(const std::string& button);
    void stop(State s, std::string reason);
    void frontEnd();
    void mission(long long frame, const Zone& zone);
    void closing();
    const Zone* zoneOfMission(const std::string& scene) const;
    // The zone to pick next on zone select, or null when every zone has been played.
    const Zone* nextZone() const;

    World& world;
    std::vector<Zone> zones;    // the campaign's zones, then the encore's
    std::size_t campaignZones;  // how many of them come before the closing scene
    std::string closingScene;

    State now = State::Running;
    std::string why;
    std::vector<Leg> played;
    std::unique_ptr<AutoplayBot> bot;  // the current mission's bot
    ReplayRecorder* recording = nullptr;   // installed at the first frame, before any zone loads
    std::string scene;                 // the scene being played
    long long framesPlayed = 0;         // in the whole run
    long long sceneFrames = 0;         // frames spent in it
    bool menuExpected = true;          // a run (or the encore) starts from the menu's play
    bool zoneChosen = false;           // zone select: the next zone's button was tapped
    std::string briefingSeen;          // an intro's typed text, to launch once it stands still
    long long briefingStill = 0;
    bool nameTyped = false;
    bool submitTapped = false;    // in this visit of the closing scene
    bool scoreSubmitted = false;  // at least once
    long long submittedAt = -1;
};

}  // namespace iw
