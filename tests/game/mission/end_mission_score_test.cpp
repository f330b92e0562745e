/*
 * Checks the panels shown at the end of a mission. Creating the manager hides the high-score and
 * no-score notices and leaves the submit form alone. Submitting plays the button sound, hides the
 * form and its button, and shows the no-score notice only when the network is unreachable.
 */
#include "game/mission/end_mission_score.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "engine/render/app_settings.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct SubmitPanelScene {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    EndMissionScore* manager = nullptr;
    Entity *highscore = nullptr, *submit = nullptr, *submitButton = nullptr, *noScore = nullptr;

    SubmitPanelScene() {
        // The manager's references are assigned after it is added, so the whole setup stays in one
        // build scope to have them in place when its creation hides the notices.
        World::BuildScope build(w);
        makeSceneManager(w, {"Button"});
        highscore = &w.createEntity("highscoreIMG");
        submit = &w.createEntity("submitIMG");
        submitButton = &w.createEntity("submitScoreBTN", submit);
        noScore = &w.createEntity("noScoreIMG");
        manager = &w.createEntity("panels").add<EndMissionScore>();
        manager->highscoreIMG = highscore;
        manager->submitIMG = submit;
        manager->submitScoreBTN = submitButton;
        manager->noScoreIMG = noScore;
    }
};

TEST(EndMissionScore, HidesBothNoticesAtCreationAndShowsTheHighScoreOnDemand) {
    SubmitPanelScene s;
    EXPECT_FALSE(s.highscore->activeSelf());
    EXPECT_FALSE(s.noScore->activeSelf());
    EXPECT_TRUE(s.submit->activeSelf());
    s.manager->ActivateHighScore();
    EXPECT_TRUE(s.highscore->activeSelf());
}

TEST(EndMissionScore, SubmittingPlaysButtonHidesTheFormAndShowsTheNoticeOnlyOffline) {
    struct Case {
        NetworkReachability reach;
        bool notice;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case starts the sound count at zero and restores the form that the
        // previous submission hid.
        SubmitPanelScene s;
        AppSettings::of(s.w).internetReachability = c.reach;
        s.manager->IsSubmitScore();
        EXPECT_EQ(s.audio.plays("Button"), 1);
        // The button is a child of the form but has its own active flag, so hiding the form alone
        // would not satisfy this.
        EXPECT_FALSE(s.submitButton->activeSelf());
        EXPECT_FALSE(s.submit->activeSelf());
        EXPECT_EQ(s.noScore->activeSelf(), c.notice) << int(c.reach);
        EXPECT_FALSE(s.highscore->activeSelf());
    }
}

}  // namespace
}  // namespace iw::test
