/*
 * Plays whole missions through MissionFixture by clicking buttons, hitting the ship, killing the
 * boss and stepping frames, then checks panels, time scale, sounds and saved values. Each case
 * builds its own fixture, so no state passes between cases. A mission opens with time frozen, so a
 * start button has to be clicked before anything that waits in game time can happen. Panel changes
 * show as soon as a click returns, while a scene load asked for by a click needs one more frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "engine/render/app_settings.h"
#include "game/services/saved_keys.h"
#include "tests/support/mission_fixture.h"

namespace iw::test {
namespace {

bool shown(const Entity* e) { return MissionFixture::shown(e); }

// Finds a sound's audio source by name in the fixture's list. The reference must not outlive the
// fixture. An unknown name throws, so a misspelt sound fails the test instead of yielding an
// unusable reference.
const AudioSource& voice(MissionFixture& f, const std::string& name) {
    for (const Sounds& s : f.sounds->sounds)
        if (s.name == name) return *s.source;
    throw std::runtime_error("no sound " + name);
}

// Hits the ship, 0.3 s apart, until it has no hearts left, then steps until its death is reported
// (1 s after the fatal hit) and one frame more, in which the mission manager offers a defeat panel.
// Returns false if the death is never reported.
bool destroyShip(MissionFixture& f) {
    // Each hit costs one heart, so a ship with 3 hearts takes three rounds. The guard ends the
    // loop after 20 hits, so a ship that stops taking damage makes the helper return false instead
    // of hanging the test.
    for (int guard = 0; f.health->currentHealth > 0 && guard < 20; ++guard) {
        f.hitShip();
        f.frames(9);
    }
    // Nine frames, or 0.3 s, have already passed since the fatal hit, so 40 more, about 1.3 s,
    // leave room for the 1 s report.
    for (int i = 0; i < 40 && !f.health->playerDead; ++i) f.frames(1);
    f.frames(1);
    return f.health->playerDead;
}

// Steps one frame at a time until `done`, at most `limit` frames; returns the frames stepped.
int framesUntil(MissionFixture& f, const std::function<bool()>& done, int limit = 200) {
    // Returns 0 if the condition already holds, and `limit` if it is never met. Callers therefore
    // need an upper bound below the limit to tell success from running out of frames.
    int n = 0;
    while (!done() && n < limit) {
        f.frames(1);
        ++n;
    }
    return n;
}

// Shared check for a mission that has just loaded. It looks at the panels first, then steps 30
// frames and compares the clock, the layout and the theme count with values taken beforehand,
// since after a retry or a next-mission load these need not start from zero.
void expectFrozenStart(MissionFixture& f, const std::string& how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(f.w.timeScale(), 0.0f);
    EXPECT_TRUE(shown(f.playStartIMG));
    EXPECT_TRUE(shown(f.playerDefeatIMG)) << "the first defeat panel waits beneath the start panel";
    for (Entity* hidden : {f.bossDefeatIMG, f.pauseIMG, f.playerDefeatIMGFinal, f.submitScoreIMG, f.noAdIMG,
                           f.noScoreIMG, f.chooseControlIMG})
        EXPECT_FALSE(shown(hidden)) << hidden->name();
    EXPECT_EQ(f.manager->playerDefeatInt, 0);

    const double clock = f.w.time();
    const glm::vec3 layoutAt = f.layout->transform.position();
    const int themes = f.audio->plays("Theme");
    f.frames(30);
    EXPECT_EQ(f.w.time(), clock) << "nothing waits or moves before a start button";
    EXPECT_EQ(f.layout->transform.position(), layoutAt);
    EXPECT_EQ(f.audio->plays("Theme"), themes);
    EXPECT_TRUE(shown(f.playStartIMG));
}

// Covers the three ways into a mission: a first load, a retry after a defeat and the move on after
// a victory. The last two leave a mission that was running at normal speed, so they show that the
// freeze and the panels are set up again by each load and not only once.
TEST(SceneOneManager, EveryMissionOpensFrozenBehindTheStartPanel) {
    {
        MissionFixture f;
        expectFrozenStart(f, "first load");
    }
    {
        MissionFixture f;
        f.frames(1);
        MissionFixture::click(f.startBTN);
        ASSERT_TRUE(destroyShip(f));
        MissionFixture::click(f.quitBTN);
        ASSERT_TRUE(MissionFixture::click(f.retryBTN));
        f.frames(1);   // a load asked for between frames happens at the start of the next one
        EXPECT_EQ(f.scene(), "SceneOne");
        expectFrozenStart(f, "after a retry");
    }
    {
        MissionFixture f;
        f.frames(1);
        MissionFixture::click(f.startBTN);
        f.killBoss();
        // Longer than the 2 s between the boss's death and the victory panel, so the next-mission
        // button can be clicked.
        f.seconds(2.2f);
        ASSERT_TRUE(MissionFixture::click(f.nextMissionBTN));
        f.frames(1);
        EXPECT_EQ(f.scene(), "SceneTwo");
        expectFrozenStart(f, "after the next-mission load");
    }
}

// Both buttons unfreeze time, clear the start panels and start the theme. The ad version also
// raises the hearts from 3 to 5 and the gun by one level, from 2 to 3.
TEST(SceneOneManager, StartButtonsRunTheMissionWithOrWithoutTheAdBonus) {
    struct Case {
        const char* how;
        bool withAd;
        int hearts;     // of a ship that starts with 3 (its ceiling)
        int shotLevel;  // of a gun that starts at 2
    };
    const Case cases[] = {{"StartLevel", false, 3, 2}, {"StartLevelWithAds", true, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MissionFixture f;
        f.frames(1);
        f.gun->shootPowerUp = 2;
        f.audio->clear();
        if (c.withAd) {
            ASSERT_TRUE(f.watchStartAd());
            EXPECT_TRUE(shown(f.adsWatched));
            ASSERT_TRUE(MissionFixture::click(f.startWithAdsBTN));
        } else {
            ASSERT_TRUE(MissionFixture::click(f.startBTN));
        }
        EXPECT_EQ(f.w.timeScale(), 1.0f);
        // The log was cleared before the ad step, so exactly two events also means that watching
        // the ad made no sound. The order matters: the button sound comes before the theme.
        ASSERT_EQ(f.audio->events().size(), 2u);
        EXPECT_EQ(f.audio->events()[0].clip, "Button");
        EXPECT_EQ(f.audio->events()[1].clip, "Theme");
        EXPECT_FALSE(shown(f.playStartIMG));
        EXPECT_FALSE(shown(f.playerDefeatIMG));
        EXPECT_FALSE(shown(f.adsWatched));
        EXPECT_EQ(f.health->currentHealth, c.hearts) << "set past the ceiling, unclamped";
        EXPECT_EQ(f.gun->shootPowerUp, c.shotLevel);

        const double clock = f.w.time();
        // The health code runs during these frames. If it clamped to the ceiling of 3, the ad
        // bonus would be lost here and not at the click.
        f.frames(3);
        EXPECT_GT(f.w.time(), clock);
        EXPECT_EQ(f.fullHearts(), c.hearts);
        EXPECT_EQ(f.health->currentHealth, c.hearts);
    }
}

// Calls each operation directly through a member pointer, so no panel has to be open for its
// button to be reachable. A new operation needs its own row, with `sound` set to false if it must
// stay silent.
TEST(SceneOneManager, EveryButtonPlaysTheButtonSoundFirst) {
    using Op = void (SceneOneManager::*)();
    struct Case {
        const char* name;
        Op op;
        bool sound;
    };
    const Case cases[] = {
        {"StartLevel", &SceneOneManager::StartLevel, true},
        {"StartLevelWithAds", &SceneOneManager::StartLevelWithAds, true},
        {"ButtonSound", &SceneOneManager::ButtonSound, true},
        {"WatchAdContinue", &SceneOneManager::WatchAdContinue, true},
        {"IsPaused", &SceneOneManager::IsPaused, true},
        {"IsUnPaused", &SceneOneManager::IsUnPaused, true},
        {"IsQuit", &SceneOneManager::IsQuit, true},
        {"IsSubmitScore", &SceneOneManager::IsSubmitScore, true},
        {"NoScore", &SceneOneManager::NoScore, true},
        {"NoAds", &SceneOneManager::NoAds, true},
        {"MainMenu", &SceneOneManager::MainMenu, true},
        {"RetryLevel", &SceneOneManager::RetryLevel, true},
        {"NextMission", &SceneOneManager::NextMission, true},
        {"ControllButton", &SceneOneManager::ControllButton, false},
        {"ControllIMGQuit", &SceneOneManager::ControllIMGQuit, false},
        {"GameStartIMG", &SceneOneManager::GameStartIMG, true},
    };
    for (const Case& c : cases) {
        MissionFixture f;
        f.frames(1);
        f.audio->clear();
        (f.manager->*c.op)();
        // Only the audio and the log are read after the call, not the manager, because MainMenu
        // and NextMission leave the scene it belongs to.
        EXPECT_EQ(f.audio->plays("Button"), c.sound ? 1 : 0) << c.name;
        if (c.sound) {
            ASSERT_FALSE(f.audio->events().empty()) << c.name;
            EXPECT_EQ(f.audio->events()[0].clip, "Button") << c.name;
        } else {
            EXPECT_TRUE(f.audio->events().empty()) << c.name;
        }
        EXPECT_EQ(f.w.log().count(LogLevel::Error), 0) << c.name;
    }
}

// Pausing stops the theme outright and resuming plays it anew, so the play count goes from 1 to 2.
// Two frames after resuming, the playback time is about 0.07 s; a theme that had merely been held
// would be past 1 s.
TEST(SceneOneManager, PauseStopsTheThemeAndResumeRestartsIt) {
    MissionFixture f;
    f.frames(1);
    MissionFixture::click(f.startBTN);
    f.frames(30);
    const float playedFor = voice(f, "Theme").playbackTime();
    ASSERT_GT(playedFor, 0.5f);

    ASSERT_TRUE(MissionFixture::click(f.pauseBTN));
    EXPECT_TRUE(shown(f.pauseIMG));
    EXPECT_EQ(f.w.timeScale(), 0.0f);
    EXPECT_EQ(f.audio->stops("Theme"), 1);
    EXPECT_FALSE(voice(f, "Theme").isPlaying());
    const double clock = f.w.time();
    const glm::vec3 layoutAt = f.layout->transform.position();
    f.frames(30);
    EXPECT_EQ(f.w.time(), clock);
    EXPECT_EQ(f.layout->transform.position(), layoutAt);

    ASSERT_TRUE(MissionFixture::click(f.resumeBTN));
    EXPECT_FALSE(shown(f.pauseIMG));
    EXPECT_EQ(f.w.timeScale(), 1.0f);
    EXPECT_EQ(f.audio->plays("Theme"), 2);
    EXPECT_TRUE(voice(f, "Theme").isPlaying());
    f.frames(2);
    EXPECT_LT(voice(f, "Theme").playbackTime(), 0.1f) << "from the beginning again";
    EXPECT_GT(f.w.time(), clock);
}

// playerDefeatInt tells the two defeats apart: at 0 the panel with the continue offer appears, and
// once a continue has raised it to 1 the final panel takes its place. The continue has to restore
// the hearts, the ship, the theme and the scrolling, or the second defeat could not be played out.
TEST(SceneOneManager, DefeatOffersOneContinueThenTheFinalPanel) {
    MissionFixture f;
    f.frames(1);
    MissionFixture::click(f.startBTN);
    ASSERT_TRUE(destroyShip(f));
    f.frames(1);
    EXPECT_TRUE(shown(f.playerDefeatIMG));
    EXPECT_FALSE(shown(f.playerDefeatIMGFinal));
    EXPECT_GE(f.audio->stops("Theme"), 1);
    EXPECT_EQ(f.w.timeScale(), 1.0f) << "a defeat does not freeze time";

    ASSERT_TRUE(f.watchContinueAd());
    EXPECT_TRUE(shown(f.adsWatchedTwo));
    // Cleared here so that the theme count below covers the restart alone, and so that no stop
    // recorded later can come from the first defeat.
    f.audio->clear();
    ASSERT_TRUE(MissionFixture::click(f.continueBTN));
    EXPECT_EQ(f.manager->playerDefeatInt, 1);
    EXPECT_TRUE(f.ship->activeSelf());
    EXPECT_EQ(f.health->currentHealth, 3);
    EXPECT_FALSE(f.health->playerDead);
    EXPECT_FALSE(f.health->respawning);
    EXPECT_FALSE(f.respawnParticle->activeSelf()) << "the fatal hit's effect is put away";
    EXPECT_EQ(f.ship->transform.position(), glm::vec3(0.0f, -3.4f, 0.0f)) << "where it was switched off";
    EXPECT_FALSE(shown(f.playerDefeatIMG));
    EXPECT_FALSE(shown(f.adsWatchedTwo));
    EXPECT_EQ(f.audio->plays("Theme"), 1);

    const glm::vec3 layoutAt = f.layout->transform.position();
    f.frames(30);
    EXPECT_EQ(f.fullHearts(), 3);
    EXPECT_EQ(f.scrolling->scrollSpeed, 1.0f);
    EXPECT_LT(f.layout->transform.position().y, layoutAt.y) << "the battlefield scrolls again";
    EXPECT_FALSE(shown(f.playerDefeatIMG));
    EXPECT_EQ(f.audio->stops("Theme"), 0);

    ASSERT_TRUE(destroyShip(f));
    f.frames(1);
    EXPECT_TRUE(shown(f.playerDefeatIMGFinal));
    EXPECT_FALSE(shown(f.playerDefeatIMG)) << "only one continue per attempt";
    f.frames(10);
    EXPECT_FALSE(shown(f.playerDefeatIMG));
}

// Quitting hides both defeat panels and opens the submit panel, but the ship is still dead, so the
// next frame brings back the panel that matches the number of continues used. The checks before
// and after that frame pin both halves; the submit panel has to stay up throughout.
TEST(SceneOneManager, QuitShowsTheSubmitPanelOverTheReturningDefeatPanel) {
    struct Case {
        const char* which;
        bool afterContinue;
    };
    for (const Case& c : {Case{"first defeat", false}, Case{"final defeat", true}}) {
        SCOPED_TRACE(c.which);
        MissionFixture f;
        f.frames(1);
        MissionFixture::click(f.startBTN);
        ASSERT_TRUE(destroyShip(f));
        if (c.afterContinue) {
            f.watchContinueAd();
            MissionFixture::click(f.continueBTN);
            f.frames(1);
            ASSERT_TRUE(destroyShip(f));
        }
        f.frames(1);
        Entity* defeat = c.afterContinue ? f.playerDefeatIMGFinal : f.playerDefeatIMG;
        ASSERT_TRUE(shown(defeat));

        ASSERT_TRUE(MissionFixture::click(c.afterContinue ? f.finalQuitBTN : f.quitBTN));
        EXPECT_TRUE(shown(f.submitScoreIMG));
        EXPECT_FALSE(shown(f.playerDefeatIMG));
        EXPECT_FALSE(shown(f.playerDefeatIMGFinal));
        f.frames(1);
        EXPECT_TRUE(shown(defeat)) << "the dead ship brings its panel back, beneath the submit panel";
        EXPECT_TRUE(shown(f.submitScoreIMG));
        EXPECT_TRUE(shown(f.submitScoreBTN));
        EXPECT_TRUE(shown(f.submitIMG));
    }
}

// The form is hidden whatever the connection, and only NotReachable raises the notice; carrier
// data counts as connected just as a local network does. Dismissing the notice brings the form
// back so the player can try again.
TEST(SceneOneManager, SubmittingWithoutAConnectionShowsTheNoticeUntilDismissed) {
    struct Case {
        NetworkReachability net;
        bool notice;
    };
    const Case cases[] = {{NetworkReachability::NotReachable, true},
                          {NetworkReachability::ReachableViaCarrierDataNetwork, false},
                          {NetworkReachability::ReachableViaLocalAreaNetwork, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.net));
        MissionFixture f;
        f.frames(1);
        MissionFixture::click(f.startBTN);
        ASSERT_TRUE(destroyShip(f));
        MissionFixture::click(f.quitBTN);
        // Set before the click, because the notice is already decided when the click returns.
        AppSettings::of(f.w).internetReachability = c.net;
        ASSERT_TRUE(MissionFixture::click(f.submitScoreBTN));
        EXPECT_FALSE(shown(f.submitScoreBTN));
        EXPECT_FALSE(shown(f.submitIMG));
        EXPECT_EQ(shown(f.noScoreIMG), c.notice);
        f.frames(1);
        if (c.notice) {
            ASSERT_TRUE(MissionFixture::click(f.noScoreBTN));
            EXPECT_FALSE(shown(f.noScoreIMG));
            EXPECT_TRUE(shown(f.submitScoreBTN)) << "the form is offered again";
            EXPECT_TRUE(shown(f.submitIMG));
        }
    }
}

TEST(SceneOneManager, NoticesWiredOnByTheSceneAreDismissedByTheirButtons) {
    MissionFixture f;
    f.frames(1);
    // Switched on directly, since only the dismissal is tested here.
    f.noAdIMG->setActive(true);
    ASSERT_TRUE(MissionFixture::click(f.noAdBTN));
    EXPECT_FALSE(shown(f.noAdIMG));
}

TEST(SceneOneManager, VictoryPanelFollowsTheBossDeathByTwoSeconds) {
    MissionFixture f;
    f.frames(1);
    MissionFixture::click(f.startBTN);
    f.frames(3);
    // Taken while the boss still exists. The record is shared, so it outlives the boss entity,
    // whereas f.bossHealth must not be used once that entity is gone. The handle below is what
    // shows the removal.
    const Shared<const BossHealthRecord> record = f.bossHealth->record();
    const Handle<Entity> bossEntity = *f.boss;
    f.killBoss();
    ASSERT_LE(framesUntil(f, [&] { return record->bossIsDead; }), 2);
    const int themeStops = f.audio->stops("Theme");
    EXPECT_GE(themeStops, 1);
    f.frames(1);
    EXPECT_FALSE(bossEntity.valid()) << "the boss entity is gone";
    EXPECT_GT(f.audio->stops("Theme"), themeStops) << "stopped on every tick while the boss is dead";

    const int wait = framesUntil(f, [&] { return shown(f.bossDefeatIMG); }, 120);
    // The added 1 is the frame stepped before the wait was counted. At 30 frames per second 2 s is
    // 60 frames, and the range allows for the frame on which the death is noticed.
    EXPECT_GE(wait + 1, 58);
    EXPECT_LE(wait + 1, 61) << "about 2 s after the death";
    EXPECT_TRUE(shown(f.bossDefeatIMG));
    EXPECT_GE(f.audio->stops("PlayerMissile"), 1);
    f.frames(30);
    EXPECT_TRUE(shown(f.bossDefeatIMG));
    EXPECT_EQ(f.w.log().count(LogLevel::Error), 0) << "the record is read after the boss is gone";
}

// The wait counts game time only. About 1 s passes before the pause, the 90 paused frames add
// nothing, and 31 more bring the total to 61 frames, just over 2 s. A wait in real time would open
// the panel during the pause.
TEST(SceneOneManager, VictoryWaitsWhileTimeIsFrozen) {
    MissionFixture f;
    f.frames(1);
    MissionFixture::click(f.startBTN);
    f.killBoss();
    f.frames(30);
    MissionFixture::click(f.pauseBTN);
    f.frames(90);
    EXPECT_FALSE(shown(f.bossDefeatIMG));
    MissionFixture::click(f.resumeBTN);
    f.frames(31);
    EXPECT_TRUE(shown(f.bossDefeatIMG));
}

// The saved number becomes the larger of itself and sceneToGoNext: 1 with 3 gives 3, while 4 with
// 2 stays 4, so replaying an early mission never locks later ones.
TEST(SceneOneManager, NextMissionUnlocksOnlyUpward) {
    struct Case {
        int saved, sceneToGoNext, expected;
    };
    const Case cases[] = {{0, 2, 2}, {1, 3, 3}, {2, 2, 2}, {4, 2, 4}, {6, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " -> " + std::to_string(c.sceneToGoNext));
        MissionFixture f;
        f.w.store().setInt(keys::UnlockedNumber, c.saved);
        // The manager reads the saved number as the scene loads, so the scene is loaded again
        // after the store is set. sceneToGoNext is changed only afterwards, as the reload builds a
        // new manager.
        f.w.loadScene("SceneOne");
        EXPECT_EQ(f.manager->unlockedNumber, c.saved);
        f.manager->sceneToGoNext = c.sceneToGoNext;
        f.frames(1);
        MissionFixture::click(f.startBTN);
        f.manager->NextMission();
        EXPECT_EQ(f.w.store().getInt(keys::UnlockedNumber), c.expected);
        f.frames(1);
        EXPECT_EQ(f.scene(), "SceneTwo") << "the next mission loads either way";
    }
}

// Follows one total through three exits. The carried 40 and the 100 gained make 140, the boss's
// points are added, and the next mission starts from that sum. A retry and a return to the menu
// each set the saved total back to 0.
TEST(SceneOneManager, CarriedScoreSurvivesTheNextMissionOnly) {
    MissionFixture f;
    f.w.store().setInt(keys::TrueScore, 40);
    f.w.loadScene("SceneOne");
    f.frames(1);
    MissionFixture::click(f.startBTN);
    f.score->AddScore(100);
    f.frames(1);
    EXPECT_EQ(f.score->scoredScore, 140);
    f.killBoss();
    // Read before the next frame is stepped, as the boss and its component are removed soon after
    // the kill.
    const int bossPoints = f.bossHealth->randomScore;
    f.seconds(2.2f);
    ASSERT_TRUE(MissionFixture::click(f.nextMissionBTN));   // saves the total, then moves on
    f.frames(1);
    ASSERT_EQ(f.scene(), "SceneTwo");
    EXPECT_EQ(f.score->trueScore, 140 + bossPoints);
    EXPECT_EQ(f.score->scoredScore, 140 + bossPoints);

    // Retrying clears the carried total and the mission's own points without reloading.
    SceneOneManager* manager = f.manager;
    MissionFixture::click(f.startBTN);
    f.score->AddScore(30);
    f.frames(1);
    manager->RetryLevel();
    EXPECT_EQ(f.manager, manager) << "RetryLevel itself does not reload";
    EXPECT_EQ(f.w.store().getInt(keys::TrueScore), 0);
    EXPECT_EQ(f.score->Score, 0);
    EXPECT_EQ(f.score->scoredScore, 0);

    // Going to the main menu clears it as well.
    f.score->AddScore(30);
    // AddScore saves the mission's own points, so the 30 here proves there is something for
    // MainMenu to clear.
    ASSERT_EQ(f.w.store().getInt(keys::TrueScore), 30);
    f.manager->MainMenu();
    f.frames(1);
    EXPECT_EQ(f.scene(), "Menu");
    EXPECT_EQ(f.w.store().getInt(keys::TrueScore), 0);
}

TEST(SceneOneManager, RetryButtonStartsTheMissionAgainFromNoScore) {
    MissionFixture f;
    f.w.store().setInt(keys::TrueScore, 70);
    f.w.loadScene("SceneOne");
    f.frames(1);
    MissionFixture::click(f.startBTN);
    f.score->AddScore(25);
    ASSERT_TRUE(destroyShip(f));
    MissionFixture::click(f.quitBTN);
    ASSERT_TRUE(MissionFixture::click(f.retryBTN));
    // The new scene reads its carried total from the store, so the retry has to clear the store
    // before this load. Otherwise the 25 saved by AddScore would come back as the starting score.
    f.frames(1);
    EXPECT_EQ(f.score->trueScore, 0);
    EXPECT_EQ(f.score->scoredScore, 0);
}

// The two outcomes run on separate waits and neither cancels the other. The ship's death is
// reported after 1 s and the victory panel follows after 2 s, so 1.1 s shows the defeat panel
// alone and 2.1 s shows both.
TEST(SceneOneManager, BossAndShipDestroyedInTheSameFrameShowBothPanels) {
    MissionFixture f;
    f.frames(1);
    MissionFixture::click(f.startBTN);
    // Leaves a single heart, so the one hit below is fatal in the same frame as the boss kill.
    f.health->currentHealth = 1;
    const Shared<const BossHealthRecord> record = f.bossHealth->record();
    f.hitShip();
    f.killBoss();
    f.frames(1);
    ASSERT_EQ(f.health->currentHealth, 0);
    ASSERT_TRUE(record->bossIsDead);

    f.seconds(1.1f);
    EXPECT_TRUE(f.health->playerDead);
    EXPECT_TRUE(shown(f.playerDefeatIMG));
    EXPECT_FALSE(shown(f.bossDefeatIMG));
    f.seconds(1.0f);
    EXPECT_TRUE(shown(f.bossDefeatIMG));
    EXPECT_TRUE(shown(f.playerDefeatIMG));
    EXPECT_EQ(f.w.log().count(LogLevel::Error), 0);
}

// Outside SceneZero the panel is hidden at load and appears only through the controls button. In
// SceneZero it is already open, so that click must leave it open, and the quit button must close
// it in both scenes.
TEST(SceneOneManager, ControlChoicePanelIsKeptOnlyInTheTutorial) {
    struct Case {
        const char* scene;
        bool shownAtStart;
    };
    for (const Case& c : {Case{"SceneOne", false}, Case{"SceneZero", true}}) {
        MissionFixture f(c.scene);
        EXPECT_EQ(shown(f.chooseControlIMG), c.shownAtStart) << c.scene;
        f.frames(1);
        ASSERT_TRUE(MissionFixture::click(f.controlsBTN));
        EXPECT_TRUE(shown(f.chooseControlIMG));
        ASSERT_TRUE(MissionFixture::click(f.chooseControlQuitBTN));
        EXPECT_FALSE(shown(f.chooseControlIMG));
        EXPECT_EQ(f.audio->plays("Button"), 0) << "the control panel's buttons are silent";
    }
}

}  // namespace
}  // namespace iw::test
