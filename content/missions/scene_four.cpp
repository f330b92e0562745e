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
#include "content/kit/route_flyers.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/snakes.h"
#include "content/kit/widgets.h"
#include "content/missions/missions.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/enemies/start_up_groundenemy.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/health_manager.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/sandstorm_trigger.h"
#include "game/presentation/scroll_background.h"
#include "game/presentation/stop_shadow.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// ---- the desert's look: ochre sand, rust rock, dust haze

constexpr vec4 kSand{0.40f, 0.28f, 0.13f, 1};
constexpr vec4 kDune{0.50f, 0.36f, 0.17f, 1};
constexpr vec4 kDuneShade{0.33f, 0.22f, 0.10f, 1};
constexpr vec4 kRock{0.30f, 0.17f, 0.10f, 1};
constexpr vec4 kDust{0.86f, 0.70f, 0.45f, 1};
constexpr vec4 kCanyon{0.24f, 0.13f, 0.09f, 1};

// ---- routes: control points P0..P3 in world coordinates. Where one route hands over to the
// next, its P3 is the next one's P0, so the flight joins smoothly.

enum RouteName {
    hookLeftIn,
    hookLeftOut,
    hookRightIn,
    hookRightOut,
    weaveOne,
    weaveTwo,
    weaveThree,
    coilOne,
    coilTwo,
    coilThree,
    kRouteCount
};

// clang-format off
const std::array<std::array<vec2, 4>, kRouteCount> kRoutes{{
    // A hook from the left: down the left edge, across low, up on the right...
    {{{-2.4f, 6.2f}, {-2.7f, 0.2f}, {2.6f, 0.4f}, {2.1f, 3.2f}}},
    // ...then a loop back over the top and a dive down the far side, out at the bottom.
    {{{2.1f, 3.2f}, {1.8f, 5.4f}, {-1.2f, 1.0f}, {-2.5f, -7.0f}}},
    // The same hook from the right.
    {{{2.4f, 6.2f}, {2.7f, 0.2f}, {-2.6f, 0.4f}, {-2.1f, 3.2f}}},
    {{{-2.1f, 3.2f}, {-1.8f, 5.4f}, {1.2f, 1.0f}, {2.5f, -7.0f}}},
    // A weave down the middle, a climb back on the right, then a long slant out.
    {{{0.0f, 6.2f}, {2.9f, 4.6f}, {-2.9f, 3.0f}, {0.0f, 1.6f}}},
    {{{0.0f, 1.6f}, {2.8f, 0.2f}, {2.8f, 3.6f}, {0.2f, 3.8f}}},
    {{{0.2f, 3.8f}, {-2.9f, 3.9f}, {-2.2f, -2.0f}, {1.4f, -7.0f}}},
    // The coil that the route snake flies until it is shot: in from the top, a sweep across, a dip
    // towards the ship, and out over the top again to start anew.
    {{{-2.0f, 6.6f}, {-3.2f, 2.6f}, {3.2f, 4.8f}, {2.0f, 2.0f}}},
    {{{2.0f, 2.0f}, {1.2f, -1.2f}, {-2.6f, -0.6f}, {-2.2f, 1.8f}}},
    {{{-2.2f, 1.8f}, {-1.8f, 4.0f}, {1.0f, 4.2f}, {-2.0f, 6.6f}}},
}};
// clang-format on

// ---- the raiders that fly them

struct FlightRow {
    const char* name;
    std::vector<RouteName> chain;
    float speedOne, speedTwo;  // parameter units per second above / below yPosition
    float yPosition;
    vec4 color;
    const char* sprite;
    int health;
    float fireEvery;  // seconds between shots
};

// clang-format off
const std::array<FlightRow, 3> kFlights{{
    // name       routes                             above  below  at y   colour                    sprite               hp  gun
    {"hookLeft",  {hookLeftIn, hookLeftOut},         0.30f, 0.55f, -1.0f, {0.35f, 0.80f, 0.85f, 1}, "enemy_raider",      3, 2.6f},
    {"hookRight", {hookRightIn, hookRightOut},       0.30f, 0.55f, -1.0f, {0.35f, 0.80f, 0.85f, 1}, "enemy_raider",      3, 2.6f},
    {"weave",     {weaveOne, weaveTwo, weaveThree},  0.26f, 0.45f,  0.5f, {0.55f, 0.85f, 0.95f, 1}, "enemy_raider_pale", 4, 2.6f},
}};
// clang-format on

// ---- the layout, in the order the ship meets it (y along the scrolling layout)

struct TankRow {
    float y;
    float side;       // -1: the armed tank on the left
    float fireEvery;  // seconds between its aimed shots
};
constexpr std::array<TankRow, 4> kTankRows{
    {{18.0f, -1, 2.0f}, {38.0f, 1, 1.8f}, {62.0f, -1, 1.6f}, {80.0f, 1, 1.5f}}};

enum class Placed { heart, shot, bomb, star };
struct PickUpRow {
    float y;
    Placed what;
    float x;
};
constexpr std::array<PickUpRow, 6> kPickUps{{{12.0f, Placed::shot, -1.0f},
                                             {28.0f, Placed::star, 1.2f},
                                             {44.0f, Placed::heart, 0.0f},
                                             {56.0f, Placed::shot, 1.0f},
                                             {70.0f, Placed::bomb, -1.2f},
                                             {86.0f, Placed::heart, 1.1f}}};

constexpr float kSandstormY = 48.0f;  // the storm rises when the ship gets here
constexpr float kBossTriggerY = 98.0f;

// ---- the first boss as the desert flies it: low and wide, faster, with a spread volley and
// satellites that cross their fire

constexpr std::array<vec2, 8> kBossPoints{{{-2.2f, 3.2f},
                                           {2.2f, 3.2f},
                                           {-1.6f, 1.2f},
                                           {1.6f, 1.2f},
                                           {0.0f, 2.4f},
                                           {-2.0f, 0.6f},
                                           {2.0f, 0.6f},
                                           {0.0f, 3.6f}}};
constexpr float kBossHealth = 210.0f;
constexpr int kBossSpeedMin = 2, kBossSpeedMax = 5;  // whole units per second, upper bound excluded
constexpr float kBossFireEvery = 0.75f;              // seconds between volleys
constexpr float kBossSpread = 16.0f;                 // degrees each volley barrel turns outwards
constexpr float kSateliteFireEvery = 1.2f;
constexpr float kSateliteCross = 20.0f;  // degrees each satellite barrel turns inwards

// Ground tiles: a strip of five that slides along its own backward axis (each tile is tipped so
// that axis points down the screen, its drawing tipped back flat) and wraps from y -24 to 23: five
// tiles 9.4 apart fill those 47 units.
void desertGround(World& world) {
    for (int i = 0; i < 5; ++i) {
        Entity& tile = world.createEntity("sandTile" + std::to_string(i));
        tile.transform.setPosition({0, -14.6f + 9.4f * float(i), 0});
        tile.transform.setRotation(euler(-90, 0, 0));
        tile.add<ScrollBackgroundTwo>().scrollSpeed = 1.0f;
        Entity& flat = child(tile, "sand");
        flat.transform.setLocalRotation(euler(90, 0, 0));
        look(flat, Visual::Shape::Box, kSand, {6.2f, 9.8f}, -100, "tile_four_sand");
        // Dune crests lit from the top left, each with its lee in shade below.
        for (int k = 0; k < 3; ++k) {
            const float x = -1.7f + 1.7f * float((k + 2 * i) % 3);
            Entity& dune = child(flat, "dune" + std::to_string(k), {x, -3.2f + 3.1f * float(k), 0});
            look(dune, Visual::Shape::Triangle, kDune, {3.2f, 0.45f}, -99, "tile_four_dune");
            Entity& lee = child(dune, "lee", {0.1f, -0.32f, 0});
            look(lee, Visual::Shape::Box, kDuneShade, {3.0f, 0.2f}, -99, "tile_four_lee");
        }
        for (int k = 0; k < 2; ++k) {
            Entity& rock = child(flat, "rock" + std::to_string(k),
                                 {1.9f - 1.4f * float((i + k) % 3), -1.4f + 2.9f * float(k), 0});
            look(rock, Visual::Shape::Circle, kRock, vec2(0.5f - 0.15f * float(k)), -98, "rock_desert");
            Entity& lit = child(rock, "lit", {-0.07f, 0.07f, 0});
            look(lit, Visual::Shape::Circle, kRock * vec4(1.35f, 1.35f, 1.35f, 1),
                 vec2(0.22f - 0.06f * float(k)), -98, "rock_desert_lit");
        }
    }
    // Mesas a little faster than the sand, on a longer wrap (y -28 to 28, four 14 apart).
    for (int i = 0; i < 4; ++i) {
        Entity& mesa = world.createEntity("mesa" + std::to_string(i));
        mesa.transform.setPosition({i % 2 == 0 ? -2.2f : 2.2f, -21.0f + 14.0f * float(i), 0});
        mesa.add<ScrollBackgroundFour>().scrollSpeed = 1.4f;
        look(mesa, Visual::Shape::Box, kRock, {1.6f, 1.1f}, -96, "mesa");
        Entity& top = child(mesa, "top", {-0.08f, 0.42f, 0});
        look(top, Visual::Shape::Box, kRock * vec4(1.4f, 1.4f, 1.4f, 1), {1.4f, 0.26f}, -96, "mesa_top");
    }
}

// The calm dust before the storm: a few motes drifting down.
Entity& calmDust(World& world) {
    Entity& calm = world.createEntity("dustCalm");
    for (int i = 0; i < 6; ++i) {
        Entity& mote =
            child(calm, "mote" + std::to_string(i), {-2.4f + 0.95f * float(i), -20.0f + 8.0f * float(i), 0});
        look(mote, Visual::Shape::Circle, kDust * vec4(1, 1, 1, 0.10f), vec2(0.9f + 0.3f * float(i % 3)), -90,
             "dust_mote");
        mote.add<ScrollBackgroundFour>().scrollSpeed = 1.8f;
    }
    return calm;
}

// The sandstorm: a haze over the enemies and the ship (bullets stay on top, so they stay readable)
// and gusts of sand streaking down the screen.
Entity& sandstorm(World& world) {
    Entity& storm = world.createEntity("sandstorm");
    storm.setActive(false);  // until the ship reaches the storm line
    Entity& haze = child(storm, "stormHaze");
    look(haze, Visual::Shape::Box, kDust * vec4(0.8f, 0.7f, 0.6f, 0.16f), {7.0f, 11.0f}, 13);
    for (int i = 0; i < 14; ++i) {
        const float x = -2.7f + 0.41f * float((i * 5) % 14);
        Entity& gust = child(storm, "gust" + std::to_string(i), {x, -28.0f + 4.0f * float(i), 0});
        gust.add<ScrollBackgroundFour>().scrollSpeed = 8.0f + float(i % 4);
        // The drawing leans with the wind; the gust itself falls straight, so its x stays put.
        Entity& streak = child(gust, "streak");
        streak.transform.setLocalRotation(euler(0, 0, -14.0f));
        look(streak, Visual::Shape::Box, kDust * vec4(1, 1, 1, 0.22f), {0.05f + 0.02f * float(i % 3), 1.6f},
             14);
    }
    sandstormDust(storm, kDust);
    return storm;
}

// The boss fight's canyon and its dust clouds, switched on by the approach.
Entity& canyon(World& world) {
    Entity& floor = world.createEntity("bossBG");
    for (int i = 0; i < 4; ++i) {
        Entity& tile = child(floor, "canyonTile" + std::to_string(i), {0, -21.0f + 14.0f * float(i), 0});
        tile.add<ScrollBackgroundFour>().scrollSpeed = 1.5f;
        look(tile, Visual::Shape::Box, kCanyon * vec4(1.0f + 0.06f * float(i % 2), 1, 1, 1), {6.2f, 14.2f},
             -95, "tile_four_canyon");
        for (float side : {-1.0f, 1.0f}) {
            Entity& wall = child(tile, side < 0 ? "wallLeft" : "wallRight", {side * 2.6f, 0, 0});
            look(wall, Visual::Shape::Box, kRock, {1.0f, 14.2f}, -94, "tile_four_canyon_wall");
        }
    }
    return floor;
}

Entity& dustClouds(World& world) {
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        Entity& cloud = child(clouds, "dustCloud" + std::to_string(i),
                              {1.8f - 1.2f * float(i), -21.0f + 14.0f * float(i), 0});
        look(cloud, Visual::Shape::Circle, kDust * vec4(1, 1, 1, 0.12f), vec2(3.2f), 40, "cloud_dust");
        cloud.add<ScrollBackgroundFour>().scrollSpeed = 3.0f;
    }
    return clouds;
}

// Retunes the kit's first boss for the desert: its own waypoints, pace, guns, satellites and colours.
void desertBoss(World& world, const BossOne& bossOne) {
    Entity& boss = *bossOne.entity;
    bossOne.health->maxHealth = kBossHealth;

    BossOneMovement& flight = *boss.get<BossOneMovement>();
    flight.Points.clear();
    for (std::size_t i = 0; i < kBossPoints.size(); ++i) {
        Entity& p = world.createEntity("desertBossPoint" + std::to_string(i));
        p.transform.setPosition({kBossPoints[i], 0});
        flight.Points.push_back(p);
    }
    flight.pointsIndexMin = 0;
    flight.pointsIndexMax = int(kBossPoints.size());
    flight.moveSpeedMin = kBossSpeedMin;
    flight.moveSpeedMax = kBossSpeedMax;

    // Barrels turn by their local rotation: 180 degrees points down the screen.
    auto aim = [](const Handle<Entity>& point, float degreesOffDown) {
        point->transform.setLocalRotation(euler(0, 0, 180.0f + degreesOffDown));
    };
    BossOneShooting& gun = *boss.get<BossOneShooting>();
    gun.shootSpeed = kBossFireEvery;
    aim(gun.firePoint, -kBossSpread);
    aim(gun.firePointTwo, kBossSpread);

    ActivateSatelites& satellites = *boss.get<ActivateSatelites>();
    for (const Handle<Entity>& sat : {satellites.sateliteOne, satellites.sateliteTwo}) {
        const float side = sat->transform.localPosition().x < 0 ? -1.0f : 1.0f;
        sat->transform.setLocalPosition({side * 2.3f, -0.3f, 0});
        BossOneShooting& satGun = *sat->get<BossOneShooting>();
        satGun.shootSpeed = kSateliteFireEvery;
        aim(satGun.firePoint, side * kSateliteCross);
        aim(satGun.firePointTwo, side * kSateliteCross);
        if (Visual* v = sat->get<Visual>()) {
            v->color = {0.95f, 0.62f, 0.25f, 1};
            v->sprite = "boss_four_satellite";
        }
    }

    // Sun-bleached bronze instead of the sea boss's violet.
    if (Entity* body = boss.findChild("bossBody")) {
        if (Visual* v = body->get<Visual>()) {
            v->color = {0.78f, 0.48f, 0.2f, 1};
            v->sprite = "boss_four_body";
        }
        if (Entity* wings = body->findChild("bossWings"))
            if (Visual* v = wings->get<Visual>()) {
                v->color = {0.55f, 0.3f, 0.14f, 1};
                v->sprite = "boss_four_wings";
            }
    }
}

}  // namespace

// Zone Four: the desert. Raiders on Bézier routes, snakes and dune armour; halfway up the sandstorm
// rises, and beyond it the first boss waits over a canyon, faster and meaner than at sea.
void buildSceneFour(World& world, const ZoneLinks& links) {
    soundRegistry(
        world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead", "BossFlyBy",
                "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit", "Special"});

    const MissionTemplates made = missionTemplates(world);

    const MissionCamera view = missionCamera(world);
    Camera& camera = *view.camera;
    CameraShake& cameraShake = *view.shake;

    desertGround(world);
    Entity& calm = calmDust(world);
    Entity& storm = sandstorm(world);
    Entity& bossBG = canyon(world);
    Entity& clouds = dustClouds(world);

    // ---- the ship; the desert's light leaves it no ground shadow
    const Ship s = buildShip(world, made.fx, made.shot, made.missile, made.blast, cameraShake);
    HealthManager& health = *s.health;
    world.createEntity("stopShadow").add<StopShadow>().shadow = *s.shadow;

    // ---- the routes and what flies them
    std::array<Handle<Entity>, kRouteCount> routes;
    for (std::size_t i = 0; i < kRoutes.size(); ++i)
        routes[i] = route(world, "route" + std::to_string(i), kRoutes[i]);
    auto chain = [&](const std::vector<RouteName>& names) {
        std::vector<Handle<Entity>> out;
        for (RouteName n : names) out.push_back(routes[std::size_t(n)]);
        return out;
    };
    std::vector<TemplateRef> raiders;
    for (const FlightRow& row : kFlights)
        raiders.push_back(routeFlyer(row.name, {chain(row.chain), row.speedOne, row.speedTwo, row.yPosition},
                                     row.color, row.sprite, row.health, *made.fx, *made.dropped,
                                     made.arsenal->laser, row.fireEvery));
    SnakeBody coiled;
    coiled.segments = 8;
    coiled.headHealth = 16;
    const TemplateRef coilSnake = routeSnake("coilSnake", chain({coilOne, coilTwo, coilThree}), 0.24f, coiled,
                                             *made.fx, *made.dropped, made.arsenal->aimed, 1.4f);
    SnakeBody whip;
    whip.segments = 10;
    whip.gap = 0.36f;
    whip.headHealth = 10;
    whip.headColor = {0.85f, 0.45f, 0.75f, 1};
    whip.sprite = "snake_pink";
    const TemplateRef whipSnake = zigZagSnake("whipSnake", whip, *made.fx, *made.dropped);

    // ---- the layout: armour in the dunes, pick-ups, the sandstorm line and the boss trigger
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    health.scrolling = scrolling;

    for (std::size_t g = 0; g < kTankRows.size(); ++g) {
        const TankRow& row = kTankRows[g];
        Entity& group = child(layout, "duneArmour" + std::to_string(g), {0, row.y, 0});
        tank(group, "tankA", {row.side * 1.5f, 0, 0}, *made.fx, *made.dropped, made.arsenal->aimed,
             row.fireEvery);
        tank(group, "tankB", {row.side * 0.3f, 1.0f, 0}, *made.fx, *made.dropped);
        tank(group, "tankC", {-row.side * 1.4f, 2.0f, 0}, *made.fx, *made.dropped,
             g >= 2 ? made.arsenal->aimed : nullptr, row.fireEvery + 0.7f);
        // The zone lies a screen below its group, so the group wakes just above the top edge.
        Entity& zone = child(layout, "wakeZone" + std::to_string(g), {0, row.y - 9.0f, 0});
        zone.add<BoxCollider2D>(vec2(7.0f, 0.5f), true);
        zone.add<StartUpGroundenemy>().groundEnemyOne = group;
    }
    for (const PickUpRow& row : kPickUps) {
        const TemplateRef& what = row.what == Placed::heart  ? made.placed.heart
                                  : row.what == Placed::shot ? made.placed.shot
                                  : row.what == Placed::bomb ? made.placed.bomb
                                                             : made.placed.star;
        world.spawn(*what, {row.x, row.y, 0.0f}).setParent(&layout);
    }

    Entity& stormLine = child(layout, "sandstormTrigger", {0, kSandstormY, 0});
    stormLine.add<BoxCollider2D>(vec2(7.0f, 0.6f), true);
    SandstormTrigger& storming = stormLine.add<SandstormTrigger>();
    storming.sandStormParticle = storm;
    storming.sandStormParticleTwo = calm;

    BossTrigger& trigger = bossTrigger(layout, scrolling, kBossTriggerY, made.blast);

    // The boss's shadow sweeps down the sand during the approach.
    Entity& mockUp = world.createEntity("bossOneMockUp");
    mockUp.transform.setPosition({-0.5f, 7.0f, 0});
    look(mockUp, Visual::Shape::Circle, {0.08f, 0.04f, 0.02f, 0.45f}, vec2(2.4f), 45, "shadow_disc_sand");
    Entity& mockWings = child(mockUp, "wings");
    look(mockWings, Visual::Shape::Box, {0.08f, 0.04f, 0.02f, 0.45f}, {5.6f, 0.6f}, 45, "mock_four_wings");
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    // ---- wave spawners: the raiders, the snakes (one at a time: every tail follows the first head
    // it finds), and the desert's gunships
    const std::vector<Handle<Entity>> points = spawnPoints(world, "spawnPoint", 6.2f, 5);
    auto spawner = [&](const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                       float pause) -> Entity& {
        return waveSpawner(world, name, std::move(waves), points, pause);
    };
    trigger.enemySpawnerOne = spawner("enemySpawnerOne",
                                      {{"weave", raiders[2], 4, 1.2f},
                                       {"hook from the left", raiders[0], 5, 1.6f},
                                       {"hook from the right", raiders[1], 5, 1.6f}},
                                      3.0f);
    trigger.enemySpawnerTwo = spawner(
        "enemySpawnerTwo", {{"whip snake", whipSnake, 1, 1.0f}, {"coil snake", coilSnake, 1, 1.0f}}, 12.0f);
    trigger.enemySpawnerThree = spawner("enemySpawnerThree",
                                        {{"jets", made.kinds->f16, 3, 0.8f},
                                         {"magnets", made.kinds->magnetBomb, 2, 1.5f},
                                         {"helicopters", made.kinds->helicopter, 2, 0.5f}},
                                        18.0f);

    powerUpHandOut(world, *made.handedOut, 18.0f);

    // ---- the first boss, retuned for the desert
    const BossOne bossOne = buildBossOne(world, *made.fx, made.blast, cameraShake);
    desertBoss(world, bossOne);
    trigger.boss = *bossOne.entity;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    bossHealthBar(*bossOne.entity, camera);
    missionFrame(world, canvas, s, *bossOne.health,
                 {"ZONE FOUR", "Sandstorm ahead - shoot the snake's head and the tail goes with it",
                  links.sceneToGoNext, links.next});

    approachPanels(canvas, trigger, {0.35f, 0.12f, 0.02f, 0.6f});

    // The storm dims the sun a second after it rises, for the rest of the zone.
    Handle<LightDimmer> dimmerHandle(dimmingSun(world, {0.12f, 0.07f, 0.02f, 1}));
    CallWhenShown& dusk = storm.add<CallWhenShown>();
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
}

}  // namespace iw::content
