// The closing scene after zone Six: the run's total, the personal best, and the score form that
// uploads to the online table. Nothing is flown here; the only control of its own is the submit,
// and a menu button leads home.

#include "game/mission/scene_seven.h"

#include <string>

#include "content/kit/front_end.h"
#include "content/kit/mission_frame.h"
#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "content/missions/missions.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/limit_fps.h"
#include "game/mission/end_mission_score.h"
#include "game/mission/load_scene.h"
#include "game/mission/score_manager.h"
#include "game/mission/score_manager_two.h"

namespace iw::content {

using namespace kit;

using glm::vec4;

namespace {

constexpr vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr int kTableRows = 5;

}  // namespace

void buildSceneSeven(World& world, const ZoneLinks&) {
    Entity& canvas = frontEndCanvas(world, {"Button"});
    canvas.add<LimitFPS>();
    label(canvas, "title", at(540, 1700, 1000, 140), "MISSION ACCOMPLISHED", 84, {0.4f, 0.9f, 1.0f, 1});
    label(canvas, "subtitle", at(540, 1580, 1000, 80), "Every zone is clear. Send your score in.", 44);

    // The run's total: the score carried in through "TrueScore", nothing earned here.
    Entity& scoreEntity = world.createEntity("score");
    ScoreManager& score = scoreEntity.add<ScoreManager>();
    score.ScoreText = label<RichText>(canvas, "scoreText", at(540, 1440, 900, 120), "0", 110, kGold);
    Entity& smallScore = child(canvas, "smallScore");
    score.smallScore = smallScore;
    score.smallScoreText =
        label<RichText>(smallScore, "smallScoreText", at(540, 1340, 300, 60), "", 44, kGold);
    smallScore.setActive(false);
    score.bestScoreText = label<RichText>(canvas, "bestScoreText", at(540, 1330, 900, 70), "", 44);

    Entity& managerEntity = world.createEntity("closingManager");
    SceneSeven& closing = managerEntity.add<SceneSeven>();
    EndMissionScore& panelManager = managerEntity.add<EndMissionScore>();
    Handle<SceneSeven> s(closing);
    Handle<EndMissionScore> e(panelManager);

    Entity& highscoreIMG = child(canvas, "highscoreIMG");
    label(highscoreIMG, "highscoreText", at(540, 1240, 900, 80), "NEW PERSONAL BEST!", 56,
          {0.4f, 1.0f, 0.6f, 1});

    Entity& submitIMG = child(canvas, "submitIMG");
    ScoreManagerTwo& form = scoreForm(submitIMG, score, 1040);
    Handle<ScoreManagerTwo> f(form);
    // A new best is announced a moment after the form shows, once the score has read the best back.
    Handle<ScoreManager> scoreHandle(score);
    CallWhenShown& announce = submitIMG.add<CallWhenShown>();
    announce.delay = 0.5f;
    announce.action = [scoreHandle, e] {
        if (scoreHandle->scoredScore > 0 && scoreHandle->bestScore == scoreHandle->scoredScore)
            e->ActivateHighScore();
    };

    Entity& submitScoreBTN = button(canvas, names::submitScoreButton, at(540, 820, 520, 130), "SUBMIT",
                                    nullptr, {0.15f, 0.65f, 0.3f, 1});
    Button& submit = *submitScoreBTN.get<Button>();
    submit.addClick([f] { f->SubmitScore(); });
    submit.addClick([s] { s->IsSubmitScore(); });
    submit.addClick([e] { e->IsSubmitScore(); });

    // The online table's top rows; the upload refreshes them, so the player sees the entry arrive.
    Entity& boardEntity = child(canvas, "topPilots");
    label(boardEntity, "topPilotsTitle", at(540, 680, 900, 70), "TOP PILOTS", 48, {0.6f, 0.8f, 1.0f, 1});
    // The form's own table, whose upload refreshes it: its rows live here, outside the form that
    // the submit hides.
    LeaderBoard& table = *submitIMG.get<LeaderBoard>();
    for (int i = 0; i < kTableRows; ++i) {
        const float y = 610.0f - 56.0f * float(i);
        table.names.push_back(
            label<RichText>(boardEntity, "name" + std::to_string(i), at(440, y, 480, 52), "---", 38));
        table.scores.push_back(
            label<RichText>(boardEntity, "score" + std::to_string(i), at(820, y, 260, 52), "0", 38, kGold));
    }
    table.statusText = label<RichText>(boardEntity, "leaderboardStatus", at(540, 320, 900, 50), "", 32,
                                       {1.0f, 0.6f, 0.5f, 1});

    Entity& homeEntity = world.createEntity("toMenu");
    LoadScene& home = homeEntity.add<LoadScene>();
    home.sceneName = "Menu";
    Handle<LoadScene> go(home);
    asBack(button(canvas, names::closingMenuButton, at(540, 200, 520, 120), "MAIN MENU", [go] { go->SceneToLoad(); },
                  {1, 1, 1, 0.25f}));

    // No connection: the notice's OK offers the form again.
    Entity& noScoreIMG = panel(canvas, "noScoreIMG", "NO CONNECTION");
    Handle<Entity> formEntity(submitIMG), submitEntity(submitScoreBTN), notice(noScoreIMG);
    asBack(button(noScoreIMG, "noScoreBTN", at(540, 860, 520, 130), "OK", [formEntity, submitEntity, notice] {
        notice->setActive(false);
        submitEntity->setActive(true);
        formEntity->setActive(true);
    }));
    home.transitionIMG = cover(canvas);

    closing.submitScoreBTN = submitScoreBTN;
    closing.submitIMG = submitIMG;
    closing.noScoreIMG = noScoreIMG;
    panelManager.highscoreIMG = highscoreIMG;
    panelManager.submitIMG = submitIMG;
    panelManager.submitScoreBTN = submitScoreBTN;
    panelManager.noScoreIMG = noScoreIMG;
}

}  // namespace iw::content
