#include "content/kit/mission_frame.h"

#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/mission/score_manager_two.h"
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

    auto notice = [&](const std::string& name, const std::string& text, vec4 color) -> Entity& {
        Entity& e = child(canvas, name);
        label(e, name + "Text", at(540, 1180, 900, 100), text, 64, color);
        return e;
    };
    health.lifePlus = notice("lifePlus", "+1 HEART", {1.0f, 0.4f, 0.5f, 1});
    health.bombUpPlus = notice("bombUpPlus", "+1 BOMB", {1.0f, 0.65f, 0.2f, 1});
    health.shotUpPlus = notice("shotUpPlus", "SHOT UP", {0.4f, 1.0f, 0.6f, 1});
    health.starUpPlus = notice("starUpPlus", "+10", {1.0f, 0.9f, 0.3f, 1});
    health.lastLife = notice("lastLife", "LAST HEART!", {1.0f, 0.3f, 0.3f, 1});

    // Bomb button with its cool-down dial and stock.
    Entity& bombBTN = child(canvas, "bombBTN");
    bombBTN.setTag("BombBTN");
    image(bombBTN, at(960, 130, 170, 170), kWhite, "circle:#ff8a20");
    Button& bombButton = bombBTN.add<Button>();
    bombButton.rect = at(960, 130, 170, 170);
    Bomb* bombPtr = &bomb;
    Handle<Bomb> bombHandle(bomb);
    bombButton.setClick([bombHandle] { bombHandle->ShootBomb(); });
    (void)bombPtr;
    Entity& dial = child(bombBTN, "bombCooldown");
    Image& dialImage = image(dial, at(960, 130, 170, 170), {0, 0, 0, 0.55f}, "circle");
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

    // Left-right arrows, shown only under that scheme.
    Handle<NewPlayerMovement> side(sideMovement);
    Entity& moveLeftBtn = child(canvas, "moveLeftBtn");
    {
        Entity& e = button(moveLeftBtn, "leftArrow", at(110, 130, 170, 170), "<", [side] { side->MoveLeft(); },
                           {1, 1, 1, 0.25f});
        e.add<ReleaseOnPointerUp>().action = [side] { side->MoveLeftStop(); };
        sideMovement.arrowLeft = e;
    }
    Entity& moveRightBtn = child(canvas, "moveRightBtn");
    {
        Entity& e = button(moveRightBtn, "rightArrow", at(300, 130, 170, 170), ">", [side] { side->MoveRight(); },
                           {1, 1, 1, 0.25f});
        e.add<ReleaseOnPointerUp>().action = [side] { side->MoveRightStop(); };
        sideMovement.arrowRight = e;
    }
    moveLeftBtn.setActive(false);
    moveRightBtn.setActive(false);

    Entity& pauseBTN = button(canvas, "pauseBTN", at(1010, 1720, 100, 100), "II", [m] { m->IsPaused(); },
                              {1, 1, 1, 0.3f});
    (void)pauseBTN;

    // Panels in drawing order: the start panel over the first defeat panel, the submission panel
    // over both defeat panels.
    Entity& playerDefeatIMG = panel(canvas, "playerDefeatIMG", "SHIP DOWN");
    button(playerDefeatIMG, "quitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });
    Entity& continueAd = button(playerDefeatIMG, names::continueAdButton, at(540, 900, 620, 130),
                                "WATCH AD TO CONTINUE", nullptr, {0.85f, 0.55f, 0.1f, 1});
    Entity& adsWatchedTwo = panel(canvas, "adsWatchedTwo", "CONTINUE READY");
    button(adsWatchedTwo, "continueBTN", at(540, 860, 520, 140), "CONTINUE", [m] { m->WatchAdContinue(); });
    Entity& playerDefeatIMGFinal = panel(canvas, "playerDefeatIMGFinal", "GAME OVER");
    button(playerDefeatIMGFinal, "finalQuitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });

    Entity& playStartIMG = panel(canvas, "playStartIMG", mission.title);
    label(playStartIMG, "startHint", at(540, 1180, 1000, 100), mission.hint, 40);
    Entity& startAd = button(playStartIMG, names::startAdButton, at(540, 1040, 620, 110),
                             "WATCH AD: +2 HEARTS, SHOT UP", nullptr, {0.85f, 0.55f, 0.1f, 1});
    button(playStartIMG, names::startButton, at(540, 860, 520, 150), "START", [m] { m->StartLevel(); },
           {0.15f, 0.65f, 0.3f, 1});
    button(playStartIMG, "controlsBTN", at(540, 680, 520, 120), "CONTROLS", [m] { m->ControllButton(); });
    score.bestScoreText = label<RichText>(playStartIMG, "bestScoreText", at(540, 480, 900, 80), "", 44);

    Entity& adsWatched = panel(canvas, "adsWatched", "BONUS READY");
    button(adsWatched, "startWithAdsBTN", at(540, 860, 520, 140), "START +2 HEARTS", [m] { m->StartLevelWithAds(); });

    Entity& pauseIMG = panel(canvas, "pauseIMG", "PAUSED");
    button(pauseIMG, "resumeBTN", at(540, 860, 520, 150), "RESUME", [m] { m->IsUnPaused(); });
    Entity& muteAudioEntity = world.createEntity("muteAudio");
    MuteAudio& mute = muteAudioEntity.add<MuteAudio>();
    Handle<MuteAudio> muteHandle(mute);
    Entity& soundOn = button(pauseIMG, "muteBTN", at(540, 660, 520, 120), "SOUND: ON",
                             [muteHandle] { muteHandle->UnMuteButton(); });
    Entity& soundOff = button(pauseIMG, "unMuteBTN", at(540, 660, 520, 120), "SOUND: OFF",
                              [muteHandle] { muteHandle->MuteButton(); });
    mute.muteBTN = *soundOn.get<Button>();
    mute.unMuteBTN = *soundOff.get<Button>();
    mute.soundOnIMG = soundOn;
    mute.soundOffIMG = soundOff;

    Entity& submitScoreIMG = panel(canvas, "submitScoreIMG", "YOUR SCORE");
    Entity& submitIMG = child(submitScoreIMG, "submitIMG");
    image(submitIMG, at(540, 1080, 800, 260), {1, 1, 1, 0.08f});
    score.submitScoreText = label<RichText>(submitIMG, "submitScoreText", at(540, 1130, 700, 90), "0", 72);
    Entity& nameEntity = child(submitIMG, "nameField");
    InputField& nameField = nameEntity.add<InputField>();
    nameField.rect = at(540, 1020, 600, 80);
    nameField.placeholder = "NAME";
    nameField.characterLimit = 12;
    ScoreManagerTwo& form = submitIMG.add<ScoreManagerTwo>();
    form.inputScore = *score.submitScoreText;
    form.inputName = nameField;
    Handle<ScoreManagerTwo> formHandle(form);
    Entity& submitScoreBTN = button(submitScoreIMG, "submitScoreBTN", at(540, 860, 520, 130), "SUBMIT", nullptr);
    submitScoreBTN.get<Button>()->addClick([formHandle] { formHandle->SubmitScore(); });
    submitScoreBTN.get<Button>()->addClick([m] { m->IsSubmitScore(); });
    button(submitScoreIMG, "mainMenuBTN", at(540, 690, 520, 130), "MAIN MENU", [m] { m->MainMenu(); });
    World* w = &world;
    button(submitScoreIMG, "retryBTN", at(540, 520, 520, 130), "RETRY", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });

    Entity& noScoreIMG = panel(canvas, "noScoreIMG", "NO CONNECTION");
    button(noScoreIMG, "noScoreBTN", at(540, 860, 520, 130), "OK", [m] { m->NoScore(); });
    Entity& noAdIMG = panel(canvas, "noAdIMG", "NO AD AVAILABLE");
    button(noAdIMG, "noAdBTN", at(540, 860, 520, 130), "OK", [m] { m->NoAds(); });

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
    image(freeRoamMark, at(180, 1060, 60, 60), kWhite, "circle:#60ff80");
    Entity& leftRightMark = child(chooseControlIMG, "leftRightIMG");
    image(leftRightMark, at(180, 880, 60, 60), kWhite, "circle:#60ff80");
    leftRightMark.setActive(false);
    Entity& okBTN = button(chooseControlIMG, "okBTN", at(540, 680, 420, 130), "OK", [m] { m->ControllIMGQuit(); });
    chooser.freeRoamBTN = *freeRoam.get<Button>();
    chooser.leftRightBTN = *leftRight.get<Button>();
    chooser.okBTN = *okBTN.get<Button>();
    chooser.freeRoamIMG = freeRoamMark;
    chooser.leftRightIMG = leftRightMark;
    chooser.moveLeftBtn = moveLeftBtn;
    chooser.moveRightBtn = moveRightBtn;

    // The ad offers: a bonus start on the start panel, a continue on the first defeat panel. Each
    // enables its button once an ad is ready and shows its reward panel after a watched ad.
    adsWatched.setActive(false);
    adsWatchedTwo.setActive(false);
    auto offer = [&](Entity& b, Entity& rewardPanel) -> RewardedAdsButtonTwo& {
        RewardedAdsButtonTwo& o = b.add<RewardedAdsButtonTwo>();
        o._showAdButton = *b.get<Button>();
        o.adsWatched = rewardPanel;
        o.noAdsIMG = noAdIMG;
        return o;
    };
    RewardedAdsButtonTwo& startOffer = offer(startAd, adsWatched);
    offer(continueAd, adsWatchedTwo);
    Entity& adsEntity = world.createEntity("adsInitializer");
    AdsInitializerTwo& ads = adsEntity.add<AdsInitializerTwo>();
    ads._androidGameId = "ironwing-desktop";
    ads._iOSGameId = "ironwing-desktop";
    ads.rewardedAdsButtonTwo = startOffer;
    Entity& curtain = child(canvas, "adCurtain");
    image(curtain, at(540, 960, 1080, 1920), {0, 0, 0, 0.94f});
    label(curtain, "adCurtainText", at(540, 960, 900, 120), "AD PLAYING...", 64);
    canvas.add<AdCurtain>().curtain = curtain;

    // The score form's submit goes to the online table.
    LeaderBoard& onlineTable = submitIMG.add<LeaderBoard>();
    Handle<LeaderBoard> tableHandle(onlineTable);
    form.submitScoreEvent.push_back(
        [tableHandle](const std::string& name, int score) { tableHandle->SetLeaderboardEntry(name, score); });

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
    return Frame{&manager, &bombBTN};
}

}  // namespace iw::kit
