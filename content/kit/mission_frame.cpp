#include "content/kit/mission_frame.h"

#include <functional>
#include <string>
#include <utility>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/default_focus.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/frontend/ads_initializer.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/back_key.h"
#include "game/frontend/focus_navigation.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/rewarded_ads_button.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/mission/score_manager_two.h"
#include "game/mission/start_hint.h"
#include "game/mission/unlock_scene_eight.h"
#include "game/player/bomb.h"
#include "game/player/choose_control.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/player_fire_controller.h"
#include "game/services/mute_audio.h"

namespace iw::kit {

using glm::vec4;

Frame missionFrame(World& world, Entity& canvas, const Ship& s, BossOneHealth& bossHealth, const MissionLook& mission) {
    Entity& ship = *s.entity;
    HealthManager& health = *s.health;
    NewPlayerMovement& sideMovement = *s.sideMovement;
    PlayerFireController& gun = *s.gun;
    Bomb& bomb = *s.bomb;
    // The layer for the banners the mission shows over the running fight (kit::banner) comes first:
    // beneath the HUD and every panel.
    child(canvas, "banners");
    // Esc (and the player's pause key) pause the running mission and go back on its panels.
    canvas.add<BackKey>();
    Entity& heartRow = child(canvas, "hearts");
    for (int i = 0; i < 5; ++i) {
        Entity& h = child(heartRow, names::heartPrefix + std::to_string(i));
        Image& img = image(h, at(70.0f + 95.0f * float(i), 1840, 84, 84), kWhite, i < 3 ? kFullHeart : kEmptyHeart);
        health.hearts.push_back(img);
    }

    Entity& scoreEntity = world.createEntity("score");
    ScoreManager& score = scoreEntity.add<ScoreManager>();
    score.ScoreText = label<RichText>(canvas, "scoreText", at(800, 1840, 420, 80), "0", 60);
    Entity& smallScore = child(canvas, "smallScore");
    score.smallScore = smallScore;
    score.smallScoreText = label<RichText>(smallScore, "smallScoreText", at(800, 1770, 300, 60), "", 44,
                                           {1.0f, 0.9f, 0.3f, 1});

    // Pop-ups, clear of the banners' titles (y 1320): pick-ups on one row, the last-heart warning
    // on its own, so the two never overprint.
    auto notice = [&](const std::string& name, const std::string& text, float y, vec4 color) -> Entity& {
        Entity& e = child(canvas, name);
        label(e, name + "Text", at(540, y, 900, 100), text, 64, color);
        return e;
    };
    health.lifePlus = notice("lifePlus", "+1 HEART", 1060, {1.0f, 0.4f, 0.5f, 1});
    health.bombUpPlus = notice("bombUpPlus", "+1 BOMB", 1060, {1.0f, 0.65f, 0.2f, 1});
    health.shotUpPlus = notice("shotUpPlus", "SHOT UP", 1060, {0.4f, 1.0f, 0.6f, 1});
    health.starUpPlus = notice("starUpPlus", "+10", 1060, {1.0f, 0.9f, 0.3f, 1});
    health.lastLife = notice("lastLife", "LAST HEART!", 1170, {1.0f, 0.3f, 0.3f, 1});

    // Bomb button with its cool-down dial and stock.
    Entity& bombBTN = child(canvas, "bombBTN");
    bombBTN.setTag("BombBTN");
    image(bombBTN, at(960, 130, 170, 170), kWhite, kBombIcon);
    Button& bombButton = bombBTN.add<Button>();
    bombButton.rect = at(960, 130, 170, 170);
    Bomb* bombPtr = &bomb;
    Handle<Bomb> bombHandle(bomb);
    bombButton.setClick([bombHandle] { bombHandle->ShootBomb(); });
    (void)bombPtr;
    Entity& dial = child(bombBTN, "bombCooldown");
    Image& dialImage = image(dial, at(960, 130, 170, 170), {0, 0, 0, 0.55f}, kDialIcon);
    dialImage.fillMethod = Image::FillMethod::Radial;
    dialImage.setFillAmount(0.0f);
    bomb.imageCooldown = dialImage;
    bomb.bombCountTxt = label<RichText>(bombBTN, "bombCount", at(960, 250, 200, 60), "x3", 48);

    Entity& managerEntity = world.createEntity("missionManager");
    SceneOneManager& manager = managerEntity.add<SceneOneManager>();
    Handle<SceneOneManager> m(manager);
    Handle<ScoreManager> scoreHandle(score);
    manager.boss = bossHealth;
    manager.player = health;
    manager.playerFire = gun;
    manager.playerObj = ship;
    manager.scoreManager = score;
    manager.sceneToGoNext = mission.sceneToGoNext;
    manager.sceneName = mission.next;

    // Left-right arrows, shown only under that scheme. Each steers while held: the press starts the
    // slide and hides the arrow on it, the release of that press stops it.
    Handle<NewPlayerMovement> side(sideMovement);
    auto arrow = [&](const std::string& name, const std::string& buttonName, float x, const std::string& glyph,
                     Handle<Entity>& shownArrow, std::function<void()> press, std::function<void()> release) -> Entity& {
        Entity& holder = child(canvas, name);
        Entity& e = button(holder, buttonName, at(x, 130, 170, 170), "", nullptr, {1, 1, 1, 0.1f});
        Button& b = *e.get<Button>();
        b.onPointerDown.push_back(std::move(press));
        b.onPointerUp.push_back(std::move(release));
        Entity& shown = child(e, buttonName + "IMG");
        image(shown, at(x, 130, 170, 170), {1, 1, 1, 0.25f});
        label(shown, buttonName + "Glyph", at(x, 130, 170, 170), glyph, 48);
        shownArrow = shown;
        return holder;
    };
    Entity& moveLeftBtn = arrow("moveLeftBtn", "leftArrow", 110, "<", sideMovement.arrowLeft,
                                [side] { side->MoveLeft(); }, [side] { side->MoveLeftStop(); });
    Entity& moveRightBtn = arrow("moveRightBtn", "rightArrow", 300, ">", sideMovement.arrowRight,
                                 [side] { side->MoveRight(); }, [side] { side->MoveRightStop(); });
    moveLeftBtn.setActive(false);
    moveRightBtn.setActive(false);

    World* w = &world;
    // Like Esc, the pause button acts only while the mission runs.
    auto pause = [m, w] {
        if (MissionRunning(*w, *m)) m->IsPaused();
    };
    button(canvas, "pauseBTN", at(1010, 1720, 100, 100), "II", pause, {1, 1, 1, 0.3f});

    // Panels in drawing order: the start panel over the first defeat panel, the submission panel
    // over both defeat panels; the pause panel comes last, over the scene's own panels.
    Entity& playerDefeatIMG = panel(canvas, "playerDefeatIMG", "SHIP DOWN");
    button(playerDefeatIMG, "quitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });
    Entity& continueAd = button(playerDefeatIMG, names::continueAdButton, at(540, 900, 620, 130),
                                "WATCH AD TO CONTINUE", nullptr, {0.85f, 0.55f, 0.1f, 1});
    Entity& adsWatchedTwo = panel(canvas, "adsWatchedTwo", "CONTINUE READY");
    button(adsWatchedTwo, "continueBTN", at(540, 860, 520, 140), "CONTINUE", [m] { m->WatchAdContinue(); });
    Entity& playerDefeatIMGFinal = panel(canvas, "playerDefeatIMGFinal", "GAME OVER");
    button(playerDefeatIMGFinal, "finalQuitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });

    Entity& playStartIMG = panel(canvas, "playStartIMG", mission.title);
    label(playStartIMG, "startHint", at(540, 1215, 1000, 60), mission.hint, 40);
    // How to fly under the chosen scheme and keys, kept up to date while the panel shows.
    StartHint& controlsHint = playStartIMG.add<StartHint>();
    controlsHint.hintText = label(playStartIMG, "controlsHint", at(540, 1150, 1000, 50), "", 34,
                                  {0.7f, 0.9f, 1.0f, 1});
    Entity& startAd = button(playStartIMG, names::startAdButton, at(540, 1040, 620, 110),
                             "WATCH AD: +2 HEARTS, SHOT UP", nullptr, {0.85f, 0.55f, 0.1f, 1});
    Entity& start = button(playStartIMG, names::startButton, at(540, 860, 520, 150), "START",
                           [m] { m->StartLevel(); }, {0.15f, 0.65f, 0.3f, 1});
    // The keys and pads begin on START, not on the ad offer above it.
    start.add<DefaultFocus>();
    button(playStartIMG, "controlsBTN", at(540, 680, 520, 120), "CONTROLS", [m] { m->ControllButton(); });
    score.bestScoreText = label<RichText>(playStartIMG, "bestScoreText", at(540, 480, 900, 80), "", 44);

    Entity& adsWatched = panel(canvas, "adsWatched", "BONUS READY");
    button(adsWatched, "startWithAdsBTN", at(540, 860, 520, 140), "START +2 HEARTS", [m] { m->StartLevelWithAds(); });

    Entity& submitScoreIMG = panel(canvas, "submitScoreIMG", "YOUR SCORE");
    Entity& submitIMG = child(submitScoreIMG, "submitIMG");
    Handle<ScoreManagerTwo> formHandle(scoreForm(submitIMG, score, 1080));
    Entity& submitScoreBTN = button(submitScoreIMG, "submitScoreBTN", at(540, 860, 520, 130), "SUBMIT", nullptr);
    submitScoreBTN.get<Button>()->addClick([formHandle] { formHandle->SubmitScore(); });
    submitScoreBTN.get<Button>()->addClick([m] { m->IsSubmitScore(); });
    // Esc on the score panel leaves as MAIN MENU does.
    asBack(button(submitScoreIMG, "mainMenuBTN", at(540, 690, 520, 130), "MAIN MENU", [m] { m->MainMenu(); }));
    button(submitScoreIMG, "retryBTN", at(540, 520, 520, 130), "RETRY", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });

    Entity& noScoreIMG = panel(canvas, "noScoreIMG", "NO CONNECTION");
    asBack(button(noScoreIMG, "noScoreBTN", at(540, 860, 520, 130), "OK", [m] { m->NoScore(); }));
    Entity& noAdIMG = panel(canvas, "noAdIMG", "NO AD AVAILABLE");
    asBack(button(noAdIMG, "noAdBTN", at(540, 860, 520, 130), "OK", [m] { m->NoAds(); }));

    Entity& bossDefeatIMG = panel(canvas, "bossDefeatIMG", "ZONE CLEARED");
    button(bossDefeatIMG, names::nextMissionButton, at(540, 860, 560, 150), "NEXT MISSION", [m, scoreHandle] {
        scoreHandle->SetScore();
        m->NextMission();
    });

    Entity& chooseControlIMG = panel(canvas, "chooseControlIMG", "CONTROLS");
    Entity& chooserEntity = world.createEntity("chooseControl");
    ChooseControl& chooser = chooserEntity.add<ChooseControl>();
    Handle<ChooseControl> chooserHandle(chooser);
    Entity& freeRoam = button(chooseControlIMG, "freeRoamBTN", at(540, 1060, 620, 140), "FREE ROAM (DRAG)",
                              [chooserHandle] { chooserHandle->FreeRoam(); });
    Entity& leftRight = button(chooseControlIMG, "leftRightBTN", at(540, 880, 620, 140), "LEFT-RIGHT (A / D)",
                               [chooserHandle] { chooserHandle->LeftRight(); });
    Entity& freeRoamMark = child(chooseControlIMG, "freeRoamIMG");
    image(freeRoamMark, at(180, 1060, 60, 60), kWhite, kMarkIcon);
    Entity& leftRightMark = child(chooseControlIMG, "leftRightIMG");
    image(leftRightMark, at(180, 880, 60, 60), kWhite, kMarkIcon);
    leftRightMark.setActive(false);
    Entity& okBTN =
        asBack(button(chooseControlIMG, "okBTN", at(540, 680, 420, 130), "OK", [m] { m->ControllIMGQuit(); }));
    chooser.freeRoamBTN = *freeRoam.get<Button>();
    chooser.leftRightBTN = *leftRight.get<Button>();
    chooser.okBTN = *okBTN.get<Button>();
    chooser.freeRoamIMG = freeRoamMark;
    chooser.leftRightIMG = leftRightMark;
    chooser.moveLeftBtn = moveLeftBtn;
    chooser.moveRightBtn = moveRightBtn;

    // The scene's own panels (training's stations), then the pause panel over all of them.
    Entity& scenePanels = child(canvas, "scenePanels");
    // Only RESUME ends a pause; Esc on the panel is RESUME too.
    Entity& pauseIMG = panel(canvas, "pauseIMG", "PAUSED");
    asBack(button(pauseIMG, names::resumeButton, at(540, 1010, 520, 150), "RESUME", [m] { m->IsUnPaused(); },
                  {0.15f, 0.65f, 0.3f, 1}));
    // The zone again from its start panel, as RETRY does after a defeat.
    button(pauseIMG, names::restartButton, at(540, 850, 520, 130), "RESTART", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });
    button(pauseIMG, names::quitToMenuButton, at(540, 530, 520, 130), "QUIT TO MENU", [m] { m->MainMenu(); });
    Entity& muteAudioEntity = world.createEntity("muteAudio");
    MuteAudio& mute = muteAudioEntity.add<MuteAudio>();
    Handle<MuteAudio> muteHandle(mute);
    Entity& soundOn = button(pauseIMG, "muteBTN", at(540, 690, 520, 130), "SOUND: ON",
                             [muteHandle] { muteHandle->UnMuteButton(); });
    Entity& soundOff = button(pauseIMG, "unMuteBTN", at(540, 690, 520, 130), "SOUND: OFF",
                              [muteHandle] { muteHandle->MuteButton(); });
    mute.muteBTN = *soundOn.get<Button>();
    mute.unMuteBTN = *soundOff.get<Button>();
    mute.soundOnIMG = soundOn;
    mute.soundOffIMG = soundOff;

    // The ad offers: a bonus start on the start panel, a continue on the first defeat panel. Each
    // enables its button once an ad is ready and shows its reward panel after a watched ad.
    adsWatched.setActive(false);
    adsWatchedTwo.setActive(false);
    auto offer = [&]<class Offer>(Entity& b, Entity& rewardPanel) -> Offer& {
        Offer& o = b.add<Offer>();
        o._showAdButton = *b.get<Button>();
        o.adsWatched = rewardPanel;
        o.noAdsIMG = noAdIMG;
        return o;
    };
    Entity& adsEntity = world.createEntity("adsInitializer");
    if (mission.earlierAdPair) {
        // The earlier pair: the start offer is the older kind, and the older initialiser loads both.
        RewardedAdsButton& startOffer = offer.operator()<RewardedAdsButton>(startAd, adsWatched);
        RewardedAdsButtonTwo& continueOffer = offer.operator()<RewardedAdsButtonTwo>(continueAd, adsWatchedTwo);
        AdsInitializer& ads = adsEntity.add<AdsInitializer>();
        ads._androidGameId = "ironwing-desktop";
        ads._iOSGameId = "ironwing-desktop";
        ads._testMode = true;   // as the newer initialiser asks, so both pairs behave the same
        ads.rewardedAdsButton = startOffer;
        ads.rewardedAdsButtonTwo = continueOffer;
    } else {
        RewardedAdsButtonTwo& startOffer = offer.operator()<RewardedAdsButtonTwo>(startAd, adsWatched);
        offer.operator()<RewardedAdsButtonTwo>(continueAd, adsWatchedTwo);
        AdsInitializerTwo& ads = adsEntity.add<AdsInitializerTwo>();
        ads._androidGameId = "ironwing-desktop";
        ads._iOSGameId = "ironwing-desktop";
        ads.rewardedAdsButtonTwo = startOffer;
    }
    Entity& curtain = child(canvas, "adCurtain");
    image(curtain, at(540, 960, 1080, 1920), {0, 0, 0, 0.94f});
    label(curtain, "adCurtainText", at(540, 960, 900, 120), "AD PLAYING...", 64);
    canvas.add<AdCurtain>().curtain = curtain;
    // The keys and pads walk the panels' buttons; with no panel up they steer.
    canvas.add<FocusNavigation>().onlyOverPanels = true;


    manager.bossDefeatIMG = bossDefeatIMG;
    manager.playerDefeatIMG = playerDefeatIMG;
    manager.playStartIMG = playStartIMG;
    manager.pauseIMG = pauseIMG;
    manager.playerDefeatIMGFinal = playerDefeatIMGFinal;
    manager.submitScoreIMG = submitScoreIMG;
    manager.submitScoreBTN = submitScoreBTN;
    manager.submitIMG = submitIMG;
    manager.noAdIMG = noAdIMG;
    manager.noScoreIMG = noScoreIMG;
    manager.adsWatched = adsWatched;
    manager.adsWatchedTwo = adsWatchedTwo;
    manager.chooseControlIMG = chooseControlIMG;
    return Frame{&manager, &bombBTN, &scenePanels};
}

ScoreManagerTwo& scoreForm(Entity& submitIMG, ScoreManager& score, float y) {
    image(submitIMG, at(540, y, 800, 260), {1, 1, 1, 0.08f});
    score.submitScoreText = label<RichText>(submitIMG, "submitScoreText", at(540, y + 50, 700, 90), "0", 72);
    Entity& nameEntity = child(submitIMG, "nameField");
    InputField& nameField = nameEntity.add<InputField>();
    nameField.rect = at(540, y - 60, 600, 80);
    nameField.placeholder = "NAME";
    nameField.characterLimit = 12;
    ScoreManagerTwo& form = submitIMG.add<ScoreManagerTwo>();
    form.inputScore = *score.submitScoreText;
    form.inputName = nameField;
    // The form's submit goes to the online table.
    LeaderBoard& onlineTable = submitIMG.add<LeaderBoard>();
    // Beside the form, not in it: the form hides on submit, and this line says what became of the
    // score (sent, or queued until the service can be reached).
    Entity& statusParent = submitIMG.parent() ? *submitIMG.parent() : submitIMG;
    onlineTable.uploadStatusText = label<RichText>(statusParent, "uploadStatusText", at(540, y, 900, 80), "", 44);
    Handle<LeaderBoard> tableHandle(onlineTable);
    form.submitScoreEvent.push_back(
        [tableHandle](const std::string& name, int total) { tableHandle->SetLeaderboardEntry(name, total); });
    return form;
}

void opensZoneEightOnVictory(World& world) {
    SceneOneManager* manager = world.findObject<SceneOneManager>();
    Entity* victory = manager ? manager->bossDefeatIMG.get() : nullptr;
    Entity* next = victory ? victory->findChild(names::nextMissionButton) : nullptr;
    Button* button = next ? next->get<Button>() : nullptr;
    if (!button) {
        world.log().error("zone Eight cannot open from \"" + world.activeSceneName() + "\": no victory button");
        return;
    }
    UnlockSceneEight& unlock = manager->entity().add<UnlockSceneEight>();
    Handle<UnlockSceneEight> u(unlock);
    // After the score and unlock of the button's first actions; the next scene loads only at the
    // end of the frame, so the saved flag is there before it.
    button->addClick([u] { u->SetBrojOsam(); });
}

}  // namespace iw::kit
