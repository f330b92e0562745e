/*
 * Builds a whole playable mission in one pass: it fills the world with entities and wires them
 * together, and behaviour afterwards comes from the attached components. Templates come first,
 * since the ship, enemies, pick-ups and boss draw on them. The boss trigger is the hub: it is
 * created with the scrolling layout, then its fields are filled as the backdrop, spawners, boss
 * and panels come into being. References to entities and components are held throughout the build,
 * so creating more entities must not move earlier ones.
 */
#include "content/missions/missions.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/kit/boss_one.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/enemies/start_up_groundenemy.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/shadow_controller.h"
#include "game/player/bomb_up.h"
#include "game/player/health_manager.h"
#include "game/player/player_missile.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/scroll_background.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec4;

// Zone One: farmland with tank groups and wave spawners, then the sea and the first boss.
void buildSceneOne(World& world, const ZoneLinks& links) {
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special"});

    const MissionTemplates made = missionTemplates(world);

    // The round bullets' pool, shared by every rotating emitter of the scene.
    Entity& poolEntity = world.createEntity("bulletPool");
    poolEntity.add<BulletPool>().pooledBullet = made.arsenal->round;

    const MissionCamera view = missionCamera(world);
    Camera& camera = *view.camera;
    CameraShake& cameraShake = *view.shake;

    // Ground tiles that wrap, and a faster haze above them.
    const std::array<vec4, 3> ground{{{0.12f, 0.26f, 0.16f, 1}, {0.14f, 0.3f, 0.17f, 1}, {0.11f, 0.24f, 0.18f, 1}}};
    // Tiles are 9.6 tall but placed 9.5 apart, so neighbours overlap by 0.1 and no seam shows.
    // Centres at -3, 6.5 and 16 cover heights from -7.8 to 20.8.
    for (int i = 0; i < 3; ++i) {
        Entity& tile = world.createEntity("groundTile" + std::to_string(i));
        tile.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        look(tile, Visual::Shape::Box, ground[std::size_t(i)], {6.2f, 9.6f}, -100, "tile_one_farmland");
        tile.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        for (int k = 0; k < 4; ++k) {
            // Scatters the fields without a random source. As 7 and 4 share no factor, the four
            // rows of a tile land in four different columns: tile 0 gives columns 0, 3, 2, 1, so
            // row 1 sits at -2.2 + 1.45 * 3 = 2.15. The i * 3 term shifts the pattern from tile to
            // tile.
            const float x = -2.2f + 1.45f * float((k * 7 + i * 3) % 4);
            const float y = -3.6f + 2.4f * float(k);
            Entity& field = child(tile, "field" + std::to_string(k), {x, y, 0});
            // Rows 0 and 3 pick the same base colour as their own tile, so the brightening factor
            // is what keeps those fields visible against it.
            look(field, Visual::Shape::Box, ground[std::size_t((i + k) % 3)] * vec4(1.25f, 1.2f, 1.1f, 1.0f),
                 {1.3f, 1.6f}, -99, "tile_one_field");
        }
        Entity& road = child(tile, "road", {0.9f, 0, 0});
        look(road, Visual::Shape::Box, {0.3f, 0.28f, 0.22f, 1}, {0.35f, 9.6f}, -98, "tile_one_road");
    }
    for (int i = 0; i < 4; ++i) {
        Entity& haze = world.createEntity("haze" + std::to_string(i));
        haze.transform.setPosition({-1.8f + 1.2f * float(i % 4), -10.0f + 10.0f * float(i), 0});
        look(haze, Visual::Shape::Circle, {1, 1, 1, 0.05f}, vec2(2.4f), -90, "haze_soft");
        haze.add<ScrollBackgroundFive>().scrollSpeed = 2.5f;
    }

    // The boss fight's sea and clouds, switched on by the approach.
    // One long strip that slides along its own backward axis: the entity is tipped so that axis
    // points down the screen, its tiles tipped back flat. Tiles repeat every 49 units, the length
    // after which the strip jumps back.
    Entity& bossBG = world.createEntity("bossBG");
    bossBG.transform.setRotation(euler(-90, 0, 0));
    bossBG.add<BossBGScroll>().speed = 1.5f;
    // Eleven tiles, 9.8 apart. The pattern has a period of five tiles, and 5 * 9.8 = 49 is the
    // jump length, so changing the spacing or the period means changing the jump distance too.
    // Starting at -1 puts one tile behind the strip's origin.
    for (int k = -1; k <= 9; ++k) {
        // The remainder of a negative number is negative in C++, so 5 is added before the second
        // remainder. For k = -1 this gives (-1 + 5) % 5 = 4, the same shade as tiles 4 and 9,
        // which lie whole periods away.
        const int shade = ((k % 5) + 5) % 5;
        Entity& tile = child(bossBG, "seaTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        tile.transform.setLocalRotation(euler(90, 0, 0));
        look(tile, Visual::Shape::Box, {0.05f, 0.13f + 0.015f * float(shade), 0.3f, 1}, {6.2f, 9.9f}, -95,
             "tile_one_sea");
        for (int w = 0; w < 3; ++w) {
            // Uses shade rather than k so the waves repeat with the same five-tile period as the
            // colours. Tile 5 has shade 0 and matches tile 0; with k itself, 5 % 3 = 2 would shift
            // its waves and the jump would show.
            const float x = -2.0f + 1.7f * float((w + shade) % 3);
            Entity& wave = child(tile, "wave" + std::to_string(w), {x, -3.0f + 3.2f * float(w), 0});
            look(wave, Visual::Shape::Box, {0.2f, 0.35f, 0.55f, 1}, {1.6f, 0.12f}, -94, "tile_one_wave");
        }
    }
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        // The clouds scroll one by one, but share a parent so that the trigger needs just one
        // handle to switch them.
        Entity& cloud = child(clouds, "cloud" + std::to_string(i), {2.0f - 1.3f * float(i), -10.0f + 10.0f * float(i), 0});
        look(cloud, Visual::Shape::Circle, {1, 1, 1, 0.12f}, vec2(3.0f), 40, "cloud_soft");
        cloud.add<ScrollBackgroundFive>().scrollSpeed = 3.0f;
    }

    // ---- the ship
    const Ship s = buildShip(world, made.fx, made.shot, made.missile, made.blast, cameraShake);
    HealthManager& health = *s.health;
    Entity& shadow = *s.shadow;

    // ---- the layout: placed enemies, pick-ups and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    // Set here and not in buildShip because the layout does not exist until after the ship is
    // built.
    health.scrolling = scrolling;

    const std::array<float, 4> groupHeights{{22.0f, 40.0f, 58.0f, 74.0f}};
    for (std::size_t g = 0; g < groupHeights.size(); ++g) {
        const float y = groupHeights[g];
        Entity& group = child(layout, "tankGroup" + std::to_string(g), {0, y, 0});
        // Mirrors every second group: tankA stands at -1.4 in group 0 and at 1.4 in group 1.
        const float side = g % 2 == 0 ? -1.0f : 1.0f;
        // Only tankA is given a bullet template; the other two are placed without one. Odd groups
        // fire at the shorter interval, 1.8 against 2.2.
        tank(group, "tankA", {side * 1.4f, 0, 0}, *made.fx, *made.dropped, made.arsenal->aimed,
             g % 2 == 0 ? 2.2f : 1.8f);
        tank(group, "tankB", {side * 0.4f, 0.9f, 0}, *made.fx, *made.dropped);
        tank(group, "tankC", {-side * 1.2f, 1.8f, 0}, *made.fx, *made.dropped);
        // The zone lies a screen below its group, so the group wakes just above the top edge.
        Entity& zone = child(layout, "wakeZone" + std::to_string(g), {0, y - 9.0f, 0});
        // Wider than the 6.2-unit ground, so the ship cannot slip past the zone at the side.
        zone.add<BoxCollider2D>(vec2(7.0f, 0.5f), true);
        zone.add<StartUpGroundenemy>().groundEnemyOne = group;
    }
    // Heights are in layout units and fall between the tank groups at 22, 40, 58 and 74, so no
    // pick-up shares a row with a group's base.
    const std::array<std::pair<TemplateRef, vec2>, 5> placed{{{made.placed.shot, {-1.0f, 14.0f}},
                                                              {made.placed.star, {1.2f, 30.0f}},
                                                              {made.placed.bomb, {0.0f, 48.0f}},
                                                              {made.placed.shot, {1.0f, 64.0f}},
                                                              {made.placed.heart, {-1.2f, 80.0f}}}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Entity& p = world.spawn(*placed[i].first, {placed[i].second, 0.0f});
        // Parenting makes the pick-up ride the layout's scroll. The layout is still at its
        // starting position here, so the spawn position serves as the height within it.
        p.setParent(&layout);
    }

    // At 90 the trigger lies above the last tank group (74) and the last pick-up (80), so they
    // scroll by before the approach begins. Anything added to the layout should stay below it.
    BossTrigger& trigger = bossTrigger(layout, scrolling, 90.0f, made.blast);

    Entity& shadowWatch = world.createEntity("shadowController");
    shadowWatch.add<ShadowController>().playerShadow = shadow;

    // The boss mock-up sweeps down past the ship during the approach.
    Entity& mockUp = world.createEntity("bossOneMockUp");
    mockUp.transform.setPosition({0.6f, 7.0f, 0});
    look(mockUp, Visual::Shape::Circle, {0, 0, 0, 0.45f}, vec2(2.6f), 45, "shadow_disc");
    Entity& mockWings = child(mockUp, "wings");
    look(mockWings, Visual::Shape::Box, {0, 0, 0, 0.45f}, {5.0f, 0.7f}, 45, "mock_one_wings");
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    // ---- wave spawners
    const std::vector<Handle<Entity>> points = spawnPoints(world, "spawnPoint", 6.0f, 5);
    // The explicit return type matters: without it the lambda would return an Entity by value
    // instead of a reference to the one in the world. The captures by reference are fine because
    // the lambda is used only inside this function.
    auto spawner = [&](const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves, float pause) -> Entity& {
        return waveSpawner(world, name, std::move(waves), points, pause);
    };
    // Each row is name, template, count and rate per second: five divers at 1.2 per second come
    // about 0.83 seconds apart. The last argument is the pause, longer for the spawners with
    // heavier enemies.
    Entity& spawnerOne = spawner("enemySpawnerOne",
                                 {{"divers", made.kinds->diver, 5, 1.2f},
                                  {"asteroids", made.kinds->bigAsteroid, 2, 2.5f},
                                  {"weavers", made.kinds->weaver, 6, 1.5f}},
                                 4.0f);
    Entity& spawnerTwo = spawner("enemySpawnerTwo",
                                 {{"jets", made.kinds->f16, 3, 0.8f},
                                  {"magnets", made.kinds->magnetBomb, 2, 2.0f},
                                  {"fighters", made.kinds->spaceFighter, 3, 0.7f}},
                                 6.0f);
    Entity& spawnerThree = spawner("enemySpawnerThree",
                                   {{"helicopters", made.kinds->helicopter, 2, 0.5f},
                                    {"gunship", made.kinds->bigHelicopter, 1, 1.0f},
                                    {"ringShip", made.kinds->ringShip, 1, 1.0f}},
                                   9.0f);
    trigger.enemySpawnerOne = spawnerOne;
    trigger.enemySpawnerTwo = spawnerTwo;
    trigger.enemySpawnerThree = spawnerThree;

    powerUpHandOut(world, *made.handedOut, 18.0f);

    // ---- the first boss
    const BossOne bossOne = buildBossOne(world, *made.fx, made.blast, cameraShake);
    Entity& boss = *bossOne.entity;
    BossOneHealth& bossHealth = *bossOne.health;
    trigger.boss = boss;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    bossHealthBar(boss, camera);
    // Needs both the ship and the boss's health, so it has to follow both builds.
    missionFrame(world, canvas, s, bossHealth,
                 {"ZONE ONE", "Farmland, then the coast - something big waits at sea", links.sceneToGoNext, links.next});

    // The approach's panels; the scene calls the transition two seconds after the first shows.
    Entity& bossTransition = approachPanels(canvas, trigger, {0.3f, 0.0f, 0.05f, 0.6f});
    // The light drops when the boss is announced and stays low for the fight.
    Handle<LightDimmer> dimmerHandle(dimmingSun(world, {0.02f, 0.02f, 0.08f, 1}));
    CallWhenShown& dusk = bossTransition.add<CallWhenShown>();
    // Counted from when the transition panel shows, which is two seconds after the first panel, so
    // the light drops about 2.5 seconds into the approach.
    dusk.delay = 0.5f;
    // The handle is captured by value because the action runs long after this function has
    // returned and its locals are gone.
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
}

}  // namespace iw::content
