#include "content/missions/missions.h"

#include <memory>
#include <string>
#include <vector>

#include "content/kit/boss_one.h"
#include "content/kit/boss_two.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/fighter_two.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shadowed_missile.h"
#include "content/kit/ship.h"
#include "content/kit/shore_guns.h"
#include "content/kit/shots.h"
#include "content/kit/warships.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/enemies/start_up_groundenemy.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/shadow_controller.h"
#include "game/player/health_manager.h"
#include "game/presentation/scroll_background.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Zone Two: the coast, the harbour, then the second boss at sea.

// ---- looks: sand, teal and navy, darker than anything that flies over them
constexpr vec4 kSand{0.4f, 0.35f, 0.24f, 1};
constexpr vec4 kWetSand{0.3f, 0.28f, 0.21f, 1};
constexpr vec4 kShallows{0.08f, 0.27f, 0.3f, 1};
constexpr vec4 kSea{0.05f, 0.16f, 0.26f, 1};
constexpr vec4 kOpenSea{0.03f, 0.08f, 0.2f, 1};
constexpr vec4 kPier{0.26f, 0.2f, 0.15f, 1};
constexpr vec4 kFoam{0.7f, 0.85f, 0.9f, 0.25f};

// What the zone's tables build from; all of it lives as long as the scene.
struct Supplies {
    const Effects& fx;
    const PickUps& drops;
    const Shots& shots;
};

// ---- the layout's groups, each switched on a screen before it comes into view

// Road points of a group, relative to it: a loop the tanks drive round.
std::vector<Handle<Entity>> loop(Entity& group, const std::string& name, std::initializer_list<vec2> points) {
    std::vector<Handle<Entity>> route;
    int i = 0;
    for (vec2 p : points) route.push_back(child(group, name + std::to_string(i++), {p, 0}));
    return route;
}

void shoreTanks(Entity& g, const Supplies& a) {
    tankTwo(g, "tankA", {-1.6f, 0, 0}, a.fx, a.drops, a.shots, 2.3f);
    tankTwo(g, "tankB", {-0.5f, 1.0f, 0}, a.fx, a.drops, a.shots, 2.7f);
    tankTwo(g, "tankC", {1.4f, 2.0f, 0}, a.fx, a.drops, a.shots, 2.5f);
}

// Two tanks driving round a block of the harbour road, a third holding the quay.
void tankColumn(Entity& g, const Supplies& a) {
    const auto road = loop(g, "road", {{-1.8f, 0}, {-1.8f, 2.6f}, {0.2f, 2.6f}, {0.2f, 0}});
    tankTwo(g, "driverA", {-1.8f, 0, 0}, a.fx, a.drops, a.shots, 2.4f, road);
    tankTwo(g, "driverB", {0.2f, 2.6f, 0}, a.fx, a.drops, a.shots, 2.8f, {road[2], road[3], road[0], road[1]});
    tankTwo(g, "quayTank", {1.6f, 1.2f, 0}, a.fx, a.drops, a.shots, 2.6f);
}

void harbour(Entity& g, const Supplies& a) {
    Entity& pier = child(g, "pier", {1.6f, 0, 0});
    look(pier, Visual::Shape::Box, kPier, {1.4f, 2.4f}, -80, "tile_two_pier");
    harbourGun(g, "harbourGun", {1.5f, 0.3f, 0}, a.fx, a.drops, a.shots, 3.6f);
    tankTwo(g, "tank", {-1.3f, 0.8f, 0}, a.fx, a.drops, a.shots, 2.4f);
}

void twinHarbour(Entity& g, const Supplies& a) {
    for (float x : {-1.6f, 1.6f}) {
        Entity& pier = child(g, "pier", {x, 0, 0});
        look(pier, Visual::Shape::Box, kPier, {1.4f, 2.4f}, -80, "tile_two_pier");
    }
    harbourGun(g, "harbourGunA", {-1.5f, 0.3f, 0}, a.fx, a.drops, a.shots, 3.8f);
    harbourGun(g, "harbourGunB", {1.5f, 1.4f, 0}, a.fx, a.drops, a.shots, 4.2f);
}

// A battleship circling a patch of the bay; the bay scrolls, so the circle drifts down the screen.
void patrol(Entity& g, const Supplies& a) {
    const auto bay = loop(g, "bay", {{1.6f, 2.2f}, {1.6f, -0.6f}, {-1.5f, -0.6f}, {-1.5f, 2.2f}});
    placeBattleship(g, "battleship", {-1.5f, 2.2f, 0}, a.fx, a.drops, a.shots, bay);
}

using GroupBuilder = void (*)(Entity& group, const Supplies& a);

struct GroupRow {
    float y;              // layout height of the group
    const char* name;
    GroupBuilder build;
};

const GroupRow kGroups[] = {
    //  y      name            what
    {16.0f, "shoreTanks",   shoreTanks},
    {27.0f, "harbour",      harbour},
    {37.0f, "tankColumn",   tankColumn},
    {47.0f, "patrol",       patrol},
    {57.0f, "twinHarbour",  twinHarbour},
    {66.0f, "tankColumnTwo", tankColumn},
    {75.0f, "patrolTwo",    patrol},
    {84.0f, "harbourTwo",   harbour},
};

enum class Drop { Heart, Shot, Bomb, Star };

struct PickUpRow {
    float y;
    float x;
    Drop what;
};

// Shot pick-ups come early: by the fourth the gun launches its homing missiles.
const PickUpRow kPickUps[] = {
    //  y      x      what
    { 8.0f, -0.8f, Drop::Shot},
    {21.0f,  1.0f, Drop::Shot},
    {32.0f, -1.0f, Drop::Shot},
    {42.0f,  0.6f, Drop::Shot},
    {52.0f,  1.2f, Drop::Star},
    {62.0f,  0.0f, Drop::Bomb},
    {71.0f, -1.0f, Drop::Heart},
    {80.0f,  1.2f, Drop::Star},
    {89.0f,  0.0f, Drop::Bomb},
};

constexpr float kBossTriggerY = 96.0f;

// ---- the waves: routes at sea and the three spawners' lists

// Scene points of a route at sea (screen positions, not part of the layout).
std::vector<Handle<Entity>> seaRoute(World& world, const std::string& name, std::initializer_list<vec2> points) {
    std::vector<Handle<Entity>> route;
    int i = 0;
    for (vec2 p : points) {
        Entity& e = world.createEntity(name + std::to_string(i++));
        e.transform.setPosition({p, 0});
        route.push_back(e);
    }
    return route;
}

struct Kinds {
    TemplateRef fighterLeft, fighterMiddle, fighterRight, boat, battleship;
};

// The three spawners' lists, in the order each plays them.
std::vector<EnemyWaveSpawner::Wave> airWaves(const Kinds& k, const Enemies& e) {
    return {{"fighters, left", k.fighterLeft, 3, 0.9f},
            {"weavers", e.weaver, 6, 1.5f},
            {"fighters, right", k.fighterRight, 3, 0.9f},
            {"divers", e.diver, 5, 1.4f},
            {"fighters, middle", k.fighterMiddle, 4, 1.0f}};
}

std::vector<EnemyWaveSpawner::Wave> seaWaves(const Kinds& k, const Enemies& e) {
    return {{"patrol boats", k.boat, 4, 0.8f},
            {"jets", e.f16, 3, 0.8f},
            {"patrol boats", k.boat, 5, 1.0f}};
}

std::vector<EnemyWaveSpawner::Wave> heavyWaves(const Kinds& k, const Enemies& e) {
    return {{"battleship", k.battleship, 1, 1.0f},
            {"helicopters", e.helicopter, 2, 0.5f},
            {"battleships", k.battleship, 2, 0.25f}};
}

// ---- the scene's parts

// Coast tiles that wrap: a beach along the left, the harbour's shallows, then open water.
void coast(World& world) {
    for (int i = 0; i < 3; ++i) {
        Entity& tile = world.createEntity("coastTile" + std::to_string(i));
        tile.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        look(tile, Visual::Shape::Box, kSea, {6.2f, 9.6f}, -100, "tile_two_sea");
        tile.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        Entity& shallows = child(tile, "shallows", {-1.2f, 0, 0});
        look(shallows, Visual::Shape::Box, kShallows, {1.6f, 9.6f}, -99, "tile_two_shallows");
        Entity& beach = child(tile, "beach", {-2.55f, 0, 0});
        look(beach, Visual::Shape::Box, kSand, {1.3f, 9.6f}, -98, "tile_two_beach");
        for (int k = 0; k < 3; ++k) {
            // The tide line bites into the beach, and jetties reach out from it.
            const float y = -3.4f + 3.2f * float(k) + 0.7f * float(i % 2);
            Entity& wet = child(tile, "wetSand" + std::to_string(k), {-1.95f, y, 0});
            look(wet, Visual::Shape::Box, kWetSand, {0.5f, 1.6f}, -97, "tile_two_wet_sand");
            Entity& jetty = child(tile, "jetty" + std::to_string(k), {-1.3f, y + 1.1f, 0});
            look(jetty, Visual::Shape::Box, kPier, {1.2f, 0.16f}, -97, "tile_two_jetty");
            Entity& foam = child(tile, "foam" + std::to_string(k), {0.4f + 0.9f * float((k + i) % 3), y - 0.8f, 0});
            look(foam, Visual::Shape::Box, kFoam, {1.1f, 0.08f}, -96, "tile_two_foam");
        }
    }
}

// The boss fight's open sea, navy with long swells.
Entity& openSea(World& world) {
    return bossStrip(world, 1.2f, [](Entity& tile, int shade) {
        look(tile, Visual::Shape::Box, kOpenSea + vec4(0, 0.012f * float(shade), 0.01f * float(shade), 0),
             {6.2f, 9.9f}, -95, "tile_two_open_sea");
        for (int w = 0; w < 4; ++w) {
            const float x = -2.2f + 1.4f * float((w * 3 + shade) % 4);
            Entity& swell = child(tile, "swell" + std::to_string(w), {x, -3.6f + 2.4f * float(w), 0});
            look(swell, Visual::Shape::Box, {0.12f, 0.3f, 0.38f, 1}, {1.3f, 0.1f}, -94, "tile_two_swell");
        }
    });
}

// Sea mist over the boss fight.
Entity& mist(World& world) {
    Entity& mist = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        Entity& bank = child(mist, "mist" + std::to_string(i), {-2.0f + 1.3f * float(i), -10.0f + 10.0f * float(i), 0});
        look(bank, Visual::Shape::Circle, {0.8f, 0.95f, 1.0f, 0.1f}, vec2(2.6f), 40, "mist_soft");
        bank.add<ScrollBackgroundFive>().scrollSpeed = 2.2f;
    }
    return mist;
}

TemplateRef placedPickUp(const PickUps& p, Drop what) {
    switch (what) {
        case Drop::Heart: return p.heart;
        case Drop::Shot: return p.shot;
        case Drop::Bomb: return p.bomb;
        case Drop::Star: return p.star;
    }
    return p.star;
}

}  // namespace

void buildSceneTwo(World& world, const ZoneLinks& links) {
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special"});
    const MissionTemplates kit = missionTemplates(world);
    const auto& [fx, placedPickUps, dropped, handedOut, arsenal, kinds, blast, shot, playerMissile] = kit;
    const TemplateRef missile = shadowedMissile(*fx);
    const Supplies a{*fx, *dropped, *arsenal};

    const MissionCamera view = missionCamera(world);

    coast(world);
    Entity& bossBG = openSea(world);
    Entity& clouds = mist(world);

    // ---- the ship
    const Ship s = buildShip(world, fx, shot, missile, blast, *view.shake);

    // ---- the layout: shore groups, pick-ups and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    s.health->scrolling = scrolling;
    for (const GroupRow& row : kGroups) {
        Entity& group = child(layout, row.name, {0, row.y, 0});
        row.build(group, a);
        // The zone lies a screen below its group, so the group wakes just above the top edge.
        Entity& zone = child(layout, std::string(row.name) + "WakeZone", {0, row.y - 9.0f, 0});
        zone.add<BoxCollider2D>(vec2(7.0f, 0.5f), true);
        zone.add<StartUpGroundenemy>().groundEnemyOne = group;
    }
    for (const PickUpRow& row : kPickUps)
        world.spawn(*placedPickUp(placedPickUps, row.what), {row.x, row.y, 0.0f}).setParent(&layout);

    BossTrigger& trigger = bossTrigger(layout, scrolling, kBossTriggerY, blast);
    trigger.bossOneMockUp = buildBossTwoMockUp(world);
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;
    world.createEntity("shadowController").add<ShadowController>().playerShadow = *s.shadow;

    // ---- the waves
    Kinds k;
    k.fighterLeft = fighterTwo("fighterTwoLeft", *fx, *dropped, *arsenal, {-1.3f, 2.2f});
    k.fighterMiddle = fighterTwo("fighterTwoMiddle", *fx, *dropped, *arsenal, {0.2f, 1.8f});
    k.fighterRight = fighterTwo("fighterTwoRight", *fx, *dropped, *arsenal, {1.5f, 2.4f});
    k.boat = patrolBoat(*fx, *dropped, *arsenal,
                        seaRoute(world, "boatRoute", {{-1.8f, 3.2f}, {1.8f, 1.8f}, {-1.8f, 0.4f}, {1.8f, -1.0f},
                                                      {0.0f, -8.0f}}));
    k.battleship = battleship(*fx, *dropped, *arsenal,
                              seaRoute(world, "battleshipRoute", {{-1.2f, 3.4f}, {1.2f, 1.2f}, {-0.6f, -1.2f},
                                                                  {0.4f, -9.0f}}));
    const std::vector<Handle<Entity>> points = spawnPoints(world, "spawnPoint", 6.0f, 5);
    trigger.enemySpawnerOne = waveSpawner(world, "enemySpawnerOne", airWaves(k, *kinds), points, 4.0f);
    trigger.enemySpawnerTwo = waveSpawner(world, "enemySpawnerTwo", seaWaves(k, *kinds), points, 6.0f);
    trigger.enemySpawnerThree = waveSpawner(world, "enemySpawnerThree", heavyWaves(k, *kinds), points, 9.0f);
    powerUpHandOut(world, *handedOut, 18.0f);

    // ---- the second boss
    const BossTwo bossTwo = buildBossTwo(world, *fx, *arsenal, blast, *view.shake);
    trigger.boss = *bossTwo.entity;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    bossHealthBar(*bossTwo.entity, *view.camera);
    missionFrame(world, canvas, s, *bossTwo.health,
                 {"ZONE TWO", "The coast, the harbour, then open sea", links.sceneToGoNext, links.next});

    approachPanels(canvas, trigger, {0.0f, 0.12f, 0.3f, 0.6f}, "COAST CLEARED", "WARNING: CONTACT BELOW");
}

}  // namespace iw::content
