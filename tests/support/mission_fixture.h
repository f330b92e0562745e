#pragma once
// A minimal mission scene built in code: the sound registry, the ship with its health, movement,
// roll, start position and gun, the score with its texts, the camera with its shake, the boss
// trigger and the scrolling layout, a boss with its health record, the mission manager and every
// panel it drives, each panel with the buttons the scene wires to it. The scenes are registered
// by name, so next-mission, retry and main-menu loads rebuild them; the pointers below always
// refer to the scene that is running (`boss` and `bossHealth` only until the boss is removed: keep
// its record() or a Handle to outlive it). Frames step at the headless frame time with silent audio.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/floating_health_bar.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/player/barrel_rool.h"
#include "game/player/health_up.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/olayer_start_position.h"
#include "game/player/player_fire_controller.h"
#include "game/player/player_movement.h"
#include "game/presentation/camera_shake.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

// Calls DecreaseHealth(1) on the ship it touches, then goes, as an enemy bullet does.
class Hazard final : public Component {
private:
    void onContact(Entity& other) override {
        if (!other.compareTag("Player")) return;
        other.get<HealthManager>()->DecreaseHealth(1);
        destroy(entity());
    }
};

// What a mission scene is given by its content.
struct MissionSettings {
    int startHealth = 3;     // HealthManager.currentHealth
    int minHealth = 0;
    int maxHealth = 3;
    int firstShotLevel = 1;  // PlayerFireController.firstShootPowerUp
    int sceneToGoNext = 2;   // unlock level the victory grants
    std::string nextScene = "SceneTwo";
};

class MissionFixture {
public:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kHeartImages = 5;   // the row holds at least the ad bonus's 5 hearts

    QuietWorld w;
    SilentAudio* audio = nullptr;
    std::map<std::string, MissionSettings> settings;   // per mission scene name
    std::map<std::string, int> spawnedEffects;         // effect template name -> instances made

    // --- the running mission's parts (rebound whenever a mission scene is built)
    Entity* sceneManagerEntity = nullptr;
    AudioManager* sounds = nullptr;
    SceneOneManager* manager = nullptr;
    Entity* ship = nullptr;
    HealthManager* health = nullptr;
    PlayerMovement* movement = nullptr;
    NewPlayerMovement* newMovement = nullptr;
    BarrelRool* roll = nullptr;
    PlayerFireController* gun = nullptr;
    Entity* respawnParticle = nullptr;
    Entity* smoke = nullptr;
    std::vector<Image*> hearts;
    Entity *lifePlus = nullptr, *bombUpPlus = nullptr, *shotUpPlus = nullptr, *starUpPlus = nullptr,
           *lastLife = nullptr;
    ScoreManager* score = nullptr;
    RichText *scoreText = nullptr, *smallScoreText = nullptr, *submitScoreText = nullptr, *bestScoreText = nullptr;
    Entity* smallScore = nullptr;
    CameraShake* shake = nullptr;
    Entity* layout = nullptr;
    PowerAndEnemyScrolling* scrolling = nullptr;
    BossTrigger* bossTrigger = nullptr;
    Entity* boss = nullptr;
    BossOneHealth* bossHealth = nullptr;

    // Panels and the buttons the scene puts on them.
    Entity *playStartIMG = nullptr, *startBTN = nullptr, *startAdOfferBTN = nullptr;
    Entity *adsWatched = nullptr, *startWithAdsBTN = nullptr;
    Entity *playerDefeatIMG = nullptr, *continueAdOfferBTN = nullptr, *quitBTN = nullptr;
    Entity *adsWatchedTwo = nullptr, *continueBTN = nullptr;
    Entity *playerDefeatIMGFinal = nullptr, *finalQuitBTN = nullptr;
    Entity *pauseBTN = nullptr, *pauseIMG = nullptr, *resumeBTN = nullptr;
    Entity *submitScoreIMG = nullptr, *submitScoreBTN = nullptr, *submitIMG = nullptr, *mainMenuBTN = nullptr,
           *retryBTN = nullptr;
    Entity *noScoreIMG = nullptr, *noScoreBTN = nullptr;
    Entity *noAdIMG = nullptr, *noAdBTN = nullptr;
    Entity *bossDefeatIMG = nullptr, *nextMissionBTN = nullptr;
    Entity *controlsBTN = nullptr, *chooseControlIMG = nullptr, *chooseControlQuitBTN = nullptr;

    // Registers the missions "SceneOne", "SceneTwo" and "SceneZero" and an empty "Menu", then
    // loads `scene` (the frozen start: no frame has run yet).
    explicit MissionFixture(const std::string& scene = "SceneOne") {
        audio = &SilentAudio::install(w);
        settings["SceneOne"] = MissionSettings{};
        settings["SceneTwo"] = MissionSettings{3, 0, 3, 1, 3, "SceneThree"};
        settings["SceneZero"] = MissionSettings{3, 0, 3, 1, 1, "SceneOne"};
        for (const auto& [name, s] : settings) w.registerScene(name, [this](World&) { buildMission(); });
        w.registerScene("Menu", [](World& world) { makeSceneManager(world, {"MenuTheme"}); });
        w.loadScene(scene);
    }
    MissionFixture(const MissionFixture&) = delete;
    MissionFixture& operator=(const MissionFixture&) = delete;

    void frames(int n) { w.frames(n, kFrame); }
    // Enough whole frames for `s` seconds of unscaled time (rounded to the nearest frame).
    void seconds(float s) { frames(int(std::lround(s / kFrame))); }

    // Clicks a button entity as the player's finger would; false when it did not act.
    static bool click(Entity* buttonEntity) { return buttonEntity && clickButton(*buttonEntity); }
    static bool shown(const Entity* e) { return e && e->activeInHierarchy(); }

    // The rewarded ad of an offer was watched to the end: its reward panel appears.
    bool watchStartAd() { return click(startAdOfferBTN); }
    bool watchContinueAd() { return click(continueAdOfferBTN); }

    // An enemy bullet appears on the ship; the contact lands at the next physics step.
    Entity& hitShip() {
        Entity& bullet = w.createEntity("hazard");
        bullet.transform.setPosition(ship->transform.position());
        bullet.add<CircleCollider2D>(0.2f, true);
        bullet.add<Hazard>();
        return bullet;
    }

    // A pick-up lies on the ship; the contact comes at the next physics step. "HeartUp" is the real
    // heart pick-up; the other tags are bare entities, as only the tag matters to the ship's notices.
    Entity& dropPickUp(const std::string& tag) {
        Entity& pickUp = w.createEntity(tag);
        pickUp.setTag(tag);
        pickUp.transform.setPosition(ship->transform.position());
        pickUp.add<CircleCollider2D>(0.2f, true);
        if (tag == "HeartUp") pickUp.add<HealthUp>();
        return pickUp;
    }

    // The boss enters (as the approach sequence switches it on) and is shot down: its health
    // reaches 0 now and its death runs at its next frame tick.
    void killBoss() {
        if (!boss->activeSelf()) boss->setActive(true);
        bossHealth->TakeDamage(int(bossHealth->maxHealth) + 1);
    }

    int fullHearts() const {
        int n = 0;
        for (Image* h : hearts) n += h->sprite == "full" ? 1 : 0;
        return n;
    }
    std::string scene() const { return w.activeSceneName(); }

private:
    TemplateRef effect(const std::string& name) {
        return makeTemplate(name, [this, name](Entity&) { ++spawnedEffects[name]; });
    }

    Entity& panel(const std::string& name, Entity* parent) {
        Entity& e = w.createEntity(name, parent);
        e.add<Image>();
        return e;
    }
    Entity& button(const std::string& name, Entity* parent, std::function<void()> action) {
        Entity& e = w.createEntity(name, parent);
        e.add<Button>().setClick(std::move(action));
        return e;
    }
    Entity& child(const std::string& name, Entity* parent) { return w.createEntity(name, parent); }

    void buildMission() {
        const MissionSettings& s = settings.at(w.activeSceneName());
        spawnedEffects.clear();
        hearts.clear();

        sceneManagerEntity = &makeSceneManager(
            w, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead", "BossFlyBy", "Menu",
                "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit", "Special"});
        sounds = sceneManagerEntity->get<AudioManager>();

        Entity& cameraRig = w.createEntity("cameraRig");
        cameraRig.transform.setPosition({0, 0, -10});
        Entity& camera = child("Main Camera", &cameraRig);
        camera.setTag("MainCamera");
        camera.add<Camera>();
        shake = &camera.add<CameraShake>();

        // The boss trigger lies far up the layout; the layout scrolls until the trigger stops it.
        layout = &w.createEntity("layout");
        scrolling = &layout->add<PowerAndEnemyScrolling>();
        Entity& triggerEntity = child("bossTrigger", layout);
        triggerEntity.setTag("BossTrigger");
        triggerEntity.transform.setPosition({0, 100, 0});
        bossTrigger = &triggerEntity.add<BossTrigger>();
        scrolling->bossTriggerObject = triggerEntity;
        bossTrigger->enemySpawnerOne = child("enemySpawnerOne", nullptr);
        bossTrigger->enemySpawnerTwo = child("enemySpawnerTwo", nullptr);
        bossTrigger->enemySpawnerThree = child("enemySpawnerThree", nullptr);
        bossTrigger->firePoint = child("bombPoint", nullptr);
        bossTrigger->bossOneMockUp = child("bossOneMockUp", nullptr);
        bossTrigger->clouds = child("clouds", nullptr);
        bossTrigger->bossBG = child("bossBG", nullptr);

        boss = &w.createEntity("boss");
        boss->setTag("BossOne");
        boss->transform.setPosition({0, 3, 0});
        bossHealth = &boss->add<BossOneHealth>();
        bossHealth->maxHealth = 100;
        Entity& bar = child("healthBar", boss);
        auto& healthBar = bar.add<FloatingHealthBar>();
        healthBar.slider = bar.add<Slider>();
        healthBar.camera = camera.get<Camera>();
        healthBar.target = *boss;
        bossTrigger->boss = *boss;

        ship = &w.createEntity("ship");
        ship->setTag("Player");
        ship->add<CircleCollider2D>(0.3f, false);
        health = &ship->add<HealthManager>();
        movement = &ship->add<PlayerMovement>();
        newMovement = &ship->add<NewPlayerMovement>();
        newMovement->setEnabled(false);   // free roam until a scheme is chosen
        roll = &ship->add<BarrelRool>();
        auto& startPosition = ship->add<OlayerStartPosition>();
        startPosition.player = *ship;
        gun = &ship->add<PlayerFireController>();
        Entity& model = child("model", ship);
        movement->cubeTransform = model;
        newMovement->rb = model;
        roll->thurst = child("thrust", ship);
        gun->firePoint = child("firePoint", ship);
        gun->firePointTwo = child("firePointTwo", ship);
        gun->firePointThree = child("firePointThree", ship);
        gun->regularFire = effect("shot");
        gun->impactParticle = effect("muzzleFlash");
        gun->missile = effect("missile");
        gun->firstShootPowerUp = s.firstShotLevel;
        gun->barrelRool = *roll;
        respawnParticle = &child("respawnParticle", ship);
        smoke = &child("smoke", ship);

        health->currentHealth = s.startHealth;
        health->minHealth = s.minHealth;
        health->maxHealth = s.maxHealth;
        health->impactParticle = effect("explosion");
        health->impactParticleTwo = effect("hitEffect");
        health->respawnParticleTwo = effect("respawnEffect");
        health->fullHeart = "full";
        health->emptyHeart = "empty";
        health->respawnParticle = *respawnParticle;
        health->smoke = *smoke;
        health->player = *ship;
        health->playerObj = *ship;
        health->scrolling = *scrolling;

        Entity& canvas = w.createEntity("canvas");
        Entity& heartRow = child("hearts", &canvas);
        for (int i = 0; i < kHeartImages; ++i) {
            Image& h = child("heart" + std::to_string(i), &heartRow).add<Image>();
            hearts.push_back(&h);
            health->hearts.push_back(h);
        }
        lifePlus = &panel("lifePlus", &canvas);
        bombUpPlus = &panel("bombUpPlus", &canvas);
        shotUpPlus = &panel("shotUpPlus", &canvas);
        starUpPlus = &panel("starUpPlus", &canvas);
        lastLife = &panel("lastLife", &canvas);
        health->lifePlus = *lifePlus;
        health->bombUpPlus = *bombUpPlus;
        health->shotUpPlus = *shotUpPlus;
        health->starUpPlus = *starUpPlus;
        health->lastLife = *lastLife;

        Entity& scoreEntity = w.createEntity("score");
        score = &scoreEntity.add<ScoreManager>();
        scoreText = &child("scoreText", &canvas).add<RichText>();
        smallScore = &panel("smallScore", &canvas);
        smallScoreText = &child("smallScoreText", smallScore).add<RichText>();
        bestScoreText = &child("bestScoreText", &canvas).add<RichText>();
        score->ScoreText = *scoreText;
        score->smallScoreText = *smallScoreText;
        score->smallScore = *smallScore;
        score->bestScoreText = *bestScoreText;

        Entity& managerEntity = w.createEntity("missionManager");
        manager = &managerEntity.add<SceneOneManager>();
        SceneOneManager* m = manager;
        manager->boss = *bossHealth;
        manager->player = *health;
        manager->playerFire = *gun;
        manager->playerObj = *ship;
        manager->scoreManager = *score;
        manager->sceneToGoNext = s.sceneToGoNext;
        manager->sceneName = s.nextScene;

        // Panels in drawing order: the start panel above the first defeat panel, the submission
        // panel above both defeat panels.
        pauseBTN = &button("pauseBTN", &canvas, [m] { m->IsPaused(); });
        controlsBTN = &button("controlsBTN", &canvas, [m] { m->ControllButton(); });
        playerDefeatIMG = &panel("playerDefeatIMG", &canvas);
        continueAdOfferBTN = &button("continueAdOfferBTN", playerDefeatIMG, [this] { adsWatchedTwo->setActive(true); });
        quitBTN = &button("quitBTN", playerDefeatIMG, [m] { m->IsQuit(); });
        adsWatchedTwo = &panel("adsWatchedTwo", &canvas);
        continueBTN = &button("continueBTN", adsWatchedTwo, [m] { m->WatchAdContinue(); });
        playerDefeatIMGFinal = &panel("playerDefeatIMGFinal", &canvas);
        finalQuitBTN = &button("finalQuitBTN", playerDefeatIMGFinal, [m] { m->IsQuit(); });
        playStartIMG = &panel("playStartIMG", &canvas);
        startBTN = &button("startBTN", playStartIMG, [m] { m->StartLevel(); });
        startAdOfferBTN = &button("startAdOfferBTN", playStartIMG, [this] { adsWatched->setActive(true); });
        adsWatched = &panel("adsWatched", &canvas);
        startWithAdsBTN = &button("startWithAdsBTN", adsWatched, [m] { m->StartLevelWithAds(); });
        pauseIMG = &panel("pauseIMG", &canvas);
        resumeBTN = &button("resumeBTN", pauseIMG, [m] { m->IsUnPaused(); });
        submitScoreIMG = &panel("submitScoreIMG", &canvas);
        submitIMG = &panel("submitIMG", submitScoreIMG);
        submitScoreBTN = &button("submitScoreBTN", submitScoreIMG, [m] { m->IsSubmitScore(); });
        submitScoreText = &child("submitScoreText", submitIMG).add<RichText>();
        score->submitScoreText = *submitScoreText;
        mainMenuBTN = &button("mainMenuBTN", submitScoreIMG, [m] { m->MainMenu(); });
        retryBTN = &button("retryBTN", submitScoreIMG, [this, m] {
            m->RetryLevel();
            w.loadScene(w.activeSceneName());
        });
        noScoreIMG = &panel("noScoreIMG", &canvas);
        noScoreBTN = &button("noScoreBTN", noScoreIMG, [m] { m->NoScore(); });
        noAdIMG = &panel("noAdIMG", &canvas);
        noAdBTN = &button("noAdBTN", noAdIMG, [m] { m->NoAds(); });
        bossDefeatIMG = &panel("bossDefeatIMG", &canvas);
        nextMissionBTN = &button("nextMissionBTN", bossDefeatIMG, [this, m] {
            score->SetScore();
            m->NextMission();
        });
        chooseControlIMG = &panel("chooseControlIMG", &canvas);
        chooseControlQuitBTN = &button("chooseControlQuitBTN", chooseControlIMG, [m] { m->ControllIMGQuit(); });
        // The ad offers hide their reward panels when they are created.
        adsWatched->setActive(false);
        adsWatchedTwo->setActive(false);
        Entity& missionCompleteIMG = panel("missionCompleteIMG", &canvas);
        Entity& bossTransition = panel("bossTransition", &canvas);
        bossTrigger->missionCompleteIMG = missionCompleteIMG;
        bossTrigger->bossTransition = bossTransition;

        manager->bossDefeatIMG = *bossDefeatIMG;
        manager->playerDefeatIMG = *playerDefeatIMG;
        manager->playStartIMG = *playStartIMG;
        manager->pauseIMG = *pauseIMG;
        manager->playerDefeatIMGFinal = *playerDefeatIMGFinal;
        manager->submitScoreIMG = *submitScoreIMG;
        manager->submitScoreBTN = *submitScoreBTN;
        manager->submitIMG = *submitIMG;
        manager->noAdIMG = *noAdIMG;
        manager->noScoreIMG = *noScoreIMG;
        manager->adsWatched = *adsWatched;
        manager->adsWatchedTwo = *adsWatchedTwo;
        manager->chooseControlIMG = *chooseControlIMG;
    }
};

}  // namespace iw::test
