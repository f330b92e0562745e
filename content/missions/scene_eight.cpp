#include "content/missions/missions.h"

#include <string>

#include "content/kit/boss_five.h"
#include "content/kit/boss_one.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/boss_three.h"
#include "content/kit/boss_two.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/bullet_pool.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_rush_five.h"
#include "game/mission/boss_rush_four.h"
#include "game/mission/boss_rush_health.h"
#include "game/mission/boss_rush_six.h"
#include "game/mission/boss_rush_three.h"
#include "game/mission/boss_rush_two.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/shadow_controller.h"
#include "game/player/health_manager.h"
#include "game/player/player_fire_controller.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/scroll_background.h"
#include "game/services/audio_manager.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// The arena's palette: charcoal plates, gold markings.
constexpr vec4 kCharcoal{0.11f, 0.11f, 0.12f, 1.0f};
constexpr vec4 kCharcoalLight{0.16f, 0.16f, 0.17f, 1.0f};
constexpr vec4 kGoldDim{0.45f, 0.36f, 0.12f, 1.0f};
constexpr vec4 kGold{1.0f, 0.8f, 0.3f, 1.0f};

// The run-up: the ship flies this far up the arena before the gates close behind it.
constexpr float kTriggerHeight = 16.0f;
constexpr float kRushBossTwoHealth = 200.0f;   // the second boss's health in the rush (260 in its own zone)

// The arena floor: charcoal plates with gold lane markings, wrapping as they scroll.
void arenaFloor(World& world) {
    for (int i = 0; i < 3; ++i) {
        Entity& plate = world.createEntity("arenaPlate" + std::to_string(i));
        plate.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        look(plate, Visual::Shape::Box, i % 2 == 0 ? kCharcoal : kCharcoalLight, {6.2f, 9.6f}, -100,
             "tile_eight_plate");
        plate.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        for (int k = 0; k < 2; ++k) {
            const float x = k == 0 ? -1.9f : 1.9f;
            Entity& lane = child(plate, "laneMark" + std::to_string(k), {x, 0, 0});
            look(lane, Visual::Shape::Box, kGoldDim, {0.08f, 9.6f}, -98, "tile_eight_lane");
        }
        for (int k = 0; k < 3; ++k) {
            Entity& seam = child(plate, "seam" + std::to_string(k), {0, -3.2f + 3.2f * float(k), 0});
            look(seam, Visual::Shape::Box, kCharcoal * vec4(0.7f, 0.7f, 0.7f, 1.0f), {6.2f, 0.06f}, -99,
                 "tile_eight_seam");
        }
    }
    for (int i = 0; i < 4; ++i) {
        Entity& dust = world.createEntity("goldDust" + std::to_string(i));
        dust.transform.setPosition({-1.8f + 1.2f * float(i % 4), -10.0f + 10.0f * float(i), 0});
        look(dust, Visual::Shape::Circle, {1.0f, 0.8f, 0.3f, 0.04f}, vec2(2.2f), -90, "haze_gold");
        dust.add<ScrollBackgroundFive>().scrollSpeed = 2.0f;
    }
}

// The fight's floor: a long strip of darker plates with gold rivets sliding along its own
// backward axis (tipped so that axis points down the screen), jumping back after 49 units.
Entity& fightFloor(World& world) {
    Entity& floor = world.createEntity("bossBG");
    floor.transform.setRotation(euler(-90, 0, 0));
    floor.add<BossBGScroll>().speed = 1.5f;
    for (int k = -1; k <= 9; ++k) {
        Entity& tile = child(floor, "arenaTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        tile.transform.setLocalRotation(euler(90, 0, 0));
        look(tile, Visual::Shape::Box, kCharcoal * vec4(0.8f, 0.8f, 0.8f, 1.0f), {6.2f, 9.9f}, -95,
             "tile_eight_arena");
        for (int r = 0; r < 4; ++r) {
            const float x = r % 2 == 0 ? -2.6f : 2.6f;
            Entity& rivet = child(tile, "rivet" + std::to_string(r), {x, -3.0f + 2.0f * float(r), 0});
            look(rivet, Visual::Shape::Circle, kGoldDim, vec2(0.18f), -94, "tile_eight_rivet");
        }
    }
    return floor;
}

}  // namespace

// Zone Eight, the boss rush: a short run-up through the arena, then the four bosses one after
// another, each brought on two seconds after the one before it falls.
void buildSceneEight(World& world, const ZoneLinks& links) {
    AudioManager& sounds =
        soundRegistry(world, {"Button", "Theme", "ThemeTwo", "PlayerHit", "PlayerMissile", "PlayerMissileHit",
                              "BossDead", "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp",
                              "ShieldHit", "Special", "Transformation"});
    // The rush runs to its own music: the mission frame's "Theme" stays registered (the manager and
    // the approach still play and stop it) but silent, so the two tunes never sound together.
    for (Sounds& s : sounds.sounds)
        if (s.name == "Theme") s.volume = 0.0f;

    const MissionTemplates stock = missionTemplates(world);
    world.createEntity("bulletPool").add<BulletPool>().pooledBullet = stock.arsenal->round;
    const MissionCamera view = missionCamera(world);
    Camera& camera = *view.camera;
    CameraShake& cameraShake = *view.shake;

    arenaFloor(world);
    Entity& bossBG = fightFloor(world);
    // Gold sparks drifting over the fight, switched on with it.
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        Entity& spark = child(clouds, "arenaSpark" + std::to_string(i), {2.0f - 1.3f * float(i), -10.0f + 10.0f * float(i), 0});
        look(spark, Visual::Shape::Circle, {1.0f, 0.85f, 0.4f, 0.08f}, vec2(2.6f), 40, "spark_gold");
        spark.add<ScrollBackgroundFive>().scrollSpeed = 3.0f;
    }

    // ---- the ship
    const Ship s = buildShip(world, stock.fx, stock.shot, stock.missile, stock.blast, cameraShake);
    HealthManager& health = *s.health;
    // The rush is flown by a pilot who has come through the campaign: the gun starts upgraded.
    s.gun->firstShootPowerUp = 4;

    // ---- the run-up: a few escorts, then the gates (the boss trigger)
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    health.scrolling = scrolling;
    BossTrigger& trigger = bossTrigger(layout, scrolling, kTriggerHeight, stock.blast);
    world.createEntity("shadowController").add<ShadowController>().playerShadow = *s.shadow;

    // Four silhouettes sweep past: the whole rush announced at once.
    Entity& mockUp = world.createEntity("bossOneMockUp");
    mockUp.transform.setPosition({0, 7.0f, 0});
    for (int i = 0; i < 4; ++i) {
        Entity& shade = child(mockUp, "silhouette" + std::to_string(i), {-1.8f + 1.2f * float(i), 1.2f * float(i % 2), 0});
        look(shade, Visual::Shape::Circle, {0, 0, 0, 0.45f}, vec2(1.2f), 45, "shadow_disc");
    }
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    Entity& escorts = waveSpawner(world, "enemySpawnerOne",
                                  {{"escortDivers", stock.kinds->diver, 4, 1.5f}, {"escortWeavers", stock.kinds->weaver, 4, 1.5f}},
                                  spawnPoints(world, "spawnPoint", 6.0f, 5), 3.0f);
    // The rush has one escort spawner; the trigger's other two slots name it too.
    trigger.enemySpawnerOne = escorts;
    trigger.enemySpawnerTwo = escorts;
    trigger.enemySpawnerThree = escorts;

    // ---- the bosses, in the order they come on; each waits switched off until its turn
    const BossOne first = buildBossOne(world, *stock.fx, stock.blast, cameraShake);
    first.entity->setActive(false);
    bossHealthBar(*first.entity, camera);
    trigger.boss = *first.entity;
    const BossTwo second = buildBossTwo(world, *stock.fx, *stock.arsenal, stock.blast, cameraShake, false);
    // Three more bosses wait behind it: in the rush the second boss comes on with less armour.
    second.health->maxHealth = kRushBossTwoHealth;
    bossHealthBar(*second.entity, camera);
    // The turret boss brings its own health bar.
    const BossThree third =
        buildBossThree(world, *stock.fx, *stock.arsenal, stock.blast, cameraShake, camera, {0.0f, 3.3f, 0.0f}, false);
    // The multi-stage boss brings its own health bar.
    const BossFive last = buildBossFive(world, *stock.fx, *stock.arsenal, stock.blast, cameraShake, camera, false);

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    const Frame frame = missionFrame(world, canvas, s, *last.health,
                                     {"BOSS RUSH", "Four bosses, one after another", links.sceneToGoNext, links.next});
    SceneOneManager& manager = *frame.manager;

    approachPanels(canvas, trigger, {0.25f, 0.18f, 0.02f, 0.6f}, "BOSS RUSH", "FOUR BOSSES - NO RETREAT");

    // Shown with the victory: the rush's last link brings it on.
    Entity& rushCleared = child(canvas, "rushClearedIMG");
    label(rushCleared, "rushClearedText", at(540, 1560, 1000, 120), "ALL FOUR BOSSES DOWN", 64, kGold);

    // A heart drifts in with each of the last two bosses, brought on by links of their own.
    Entity& turretHeart = world.spawn(*stock.dropped->heart, {0.0f, 5.6f, 0.0f});
    Entity& lastHeart = world.spawn(*stock.dropped->heart, {0.0f, 5.6f, 0.0f});

    // ---- the chain, on an entity that stays active for the whole scene
    Entity& rushEntity = world.createEntity("bossRush");
    auto link = [](BossRushLink& l, BossOneHealth& watched, Entity& next) {
        l.bossOne = watched;
        l.bossTwo = next;
    };
    link(rushEntity.add<BossRushTwo>(), *first.health, *second.entity);
    link(rushEntity.add<BossRushThree>(), *second.health, *third.entity);
    link(rushEntity.add<BossRushFour>(), *third.health, *last.entity);
    link(rushEntity.add<BossRushHealth>(), *second.health, turretHeart);
    link(rushEntity.add<BossRushFive>(), *third.health, lastHeart);
    BossRushSix& six = rushEntity.add<BossRushSix>();
    link(six, *last.health, rushCleared);
    six.playerHealth = health;

    // The rush's music follows the mission frame's panels, however they are shown or hidden (a
    // button, or Esc for the pause): it starts with the mission and again after a pause or a
    // continue, as long as the last boss stands, and stops for a pause.
    Handle<BossRushSix> rush(six);
    Handle<AudioManager> music(sounds);
    auto startRush = [rush] {
        if (!rush->oneBossGone) rush->StartBossRush();
    };
    manager.playStartIMG->add<CallOnShowAndHide>().hidden = startRush;
    manager.adsWatchedTwo->add<CallOnShowAndHide>().hidden = startRush;
    CallOnShowAndHide& pause = manager.pauseIMG->add<CallOnShowAndHide>();
    pause.shown = [music] { music->StopPlaying("ThemeTwo"); };
    pause.hidden = startRush;
}

}  // namespace iw::content
