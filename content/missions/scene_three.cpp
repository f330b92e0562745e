#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/boss_three.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/invaders.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/widgets.h"
#include "content/missions/missions.h"
#include "engine/physics/collider2d.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/shadow_controller.h"
#include "game/player/health_manager.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/rotate_sky.h"
#include "game/presentation/scroll_background.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Zone Three: high cloud under a night sky. Invader formations sweep in over the cloud tops between
// fighter waves; shield domes drift past, and the last pair guards the ship in the fight with the
// turret boss.

constexpr float kBossTriggerY = 100.0f;  // layout height of the boss trigger

// Formations, fed by the first spawner; a wave of two sends the second while the first still sweeps.
struct FormationWave {
    FormationPlan plan;
    int count;        // formations in the wave
    float perSecond;  // how fast they follow each other
};
// clang-format off
const FormationWave kFormations[] = {
    //   name             rows cols  sweep  dive  from left  first gun   count  per second
    {{"invaderScouts",      2,   5,  1.2f,  4.2f,  false,     0},         1,     1.0f},
    {{"invaderLine",        3,   5,  1.4f,  4.4f,  true,      3},         2,     0.2f},
    {{"invaderWall",        4,   5,  1.6f,  4.8f,  false,     6},         1,     1.0f},
    {{"invaderHost",        4,   6,  1.8f,  5.0f,  true,      9},         2,     0.16f},
};

// Pick-ups and shield domes riding the layout.
enum class Placed { Shot, Star, Bomb, Heart, Shield };
struct LayoutRow {
    float y;
    Placed what;
    float x;
};
const LayoutRow kLayout[] = {
    //   y     what              x
    { 12.0f, Placed::Shot,    -1.0f},
    { 18.0f, Placed::Shield,  -1.5f},
    { 18.0f, Placed::Shield,   1.5f},
    { 28.0f, Placed::Star,     1.2f},
    { 40.0f, Placed::Shield,   0.0f},
    { 44.0f, Placed::Bomb,     0.0f},
    { 58.0f, Placed::Shot,     1.0f},
    { 64.0f, Placed::Shield,  -1.9f},
    { 64.0f, Placed::Shield,   1.9f},
    { 78.0f, Placed::Heart,   -1.2f},
    { 90.0f, Placed::Star,     0.6f},
    // Just beyond the trigger: the layout stops with these above the ship's lane for the boss fight.
    {kBossTriggerY + 0.8f, Placed::Shield, -1.6f},
    {kBossTriggerY + 0.8f, Placed::Shield,  1.6f},
};
// clang-format on

// A dome of the player's shield: enemy fire that reaches it is stopped, and whatever of the
// enemy's touches it is hurt or pushed off.
void shieldDome(Entity& layout, vec2 at) {
    Entity& dome = child(layout, "shieldDome", {at, 0});
    dome.setTag("Shield");
    dome.add<CircleCollider2D>(0.45f, true);
    look(dome, Visual::Shape::Circle, {0.45f, 0.85f, 1.0f, 0.28f}, vec2(0.95f), 6, "shield_dome");
    ring(child(dome, "rim"), "ring_shield_dome", {0.6f, 0.91f, 1.0f, 1}, vec2(1.0f), 7);
    look(child(dome, "emitter"), Visual::Shape::Box, {0.6f, 0.7f, 0.8f, 1}, {0.3f, 0.12f}, 7,
         "shield_dome_emitter");
}

// The night sky: stars on a far sphere that turns slowly about its x axis, so they drift down the
// view, faster at its middle than near the edges. Only the near side is dotted with stars, and the
// turn is slow enough that none comes round the far side during a zone.
void nightSky(World& world) {
    Entity& base = world.createEntity("nightSkyBase");
    look(base, Visual::Shape::Box, {0.07f, 0.06f, 0.19f, 1}, {7, 11}, -110, "sky_three_night");
    Entity& sky = world.createEntity("nightSky");
    sky.transform.setPosition({0, 0, 40.0f});
    sky.add<RotateSky>().rotationSpeed = -0.5f;
    constexpr float kRadius = 40.0f;
    for (int i = 0; i < 170; ++i) {
        const float degrees = -10.0f + float(i);  // from just below the view to far above it
        const float a = glm::radians(degrees);
        const float x = -2.8f + 5.6f * float((i * 37) % 29) / 28.0f;
        Entity& star = child(sky, "star", {x, kRadius * std::sin(a), -kRadius * std::cos(a)});
        const float size = 0.04f + 0.02f * float(i % 3);
        look(star, Visual::Shape::Circle, {0.9f, 0.88f, 1.0f, 0.35f + 0.15f * float(i % 3)}, vec2(size), -105,
             "star_dot");
    }
}

// High cloud: pale violet banks that scroll with the battlefield and wrap, a faster haze above.
void cloudTops(World& world) {
    for (int i = 0; i < 3; ++i) {
        Entity& bank = world.createEntity("cloudBank" + std::to_string(i));
        bank.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        bank.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        for (int k = 0; k < 5; ++k) {
            const float x = -2.4f + 1.2f * float((k * 3 + i * 2) % 5);
            const float y = -4.0f + 2.0f * float(k);
            Entity& puff = child(bank, "cloud" + std::to_string(k), {x, y, 0});
            const float w = 1.8f + 0.4f * float((k + i) % 3);
            look(puff, Visual::Shape::Circle, {0.42f, 0.38f, 0.62f, 0.35f}, {w, w}, -100, "cloud_three_puff");
            look(child(puff, "cloudLight", {-0.2f, 0.18f, 0}), Visual::Shape::Circle,
                 {0.62f, 0.58f, 0.8f, 0.25f}, vec2(w * 0.6f), -99, "cloud_three_light");
        }
    }
    for (int i = 0; i < 4; ++i) {
        Entity& haze = world.createEntity("haze" + std::to_string(i));
        haze.transform.setPosition({-1.8f + 1.2f * float(i % 4), -10.0f + 10.0f * float(i), 0});
        look(haze, Visual::Shape::Circle, {0.8f, 0.75f, 1.0f, 0.06f}, vec2(2.6f), -90, "haze_violet");
        haze.add<ScrollBackgroundFive>().scrollSpeed = 2.2f;
    }
}

}  // namespace

void buildSceneThree(World& world, const ZoneLinks& links) {
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special"});
    const MissionTemplates made = missionTemplates(world);

    world.createEntity("bulletPool").add<BulletPool>().pooledBullet = made.arsenal->round;
    const MissionCamera view = missionCamera(world);

    nightSky(world);
    cloudTops(world);

    // The boss fight's sky: a low moon and a faster cloud layer, switched on by the approach.
    Entity& bossBG = world.createEntity("bossBG");
    bossBG.transform.setPosition({1.4f, 3.6f, 0});
    look(bossBG, Visual::Shape::Circle, {0.78f, 0.76f, 0.9f, 0.55f}, vec2(2.2f), -104, "moon");
    look(child(bossBG, "moonShade", {0.35f, -0.25f, 0}), Visual::Shape::Circle, {0.55f, 0.52f, 0.7f, 0.5f},
         vec2(1.4f), -103, "moon_shade");
    bossBG.add<BGScroll>().scrollSpeed = 0.05f;
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        Entity& cloud = child(clouds, "cloud" + std::to_string(i),
                              {2.0f - 1.3f * float(i), -10.0f + 10.0f * float(i), 0});
        look(cloud, Visual::Shape::Circle, {0.85f, 0.8f, 1.0f, 0.1f}, vec2(3.0f), 40, "cloud_violet");
        cloud.add<ScrollBackgroundFive>().scrollSpeed = 3.0f;
    }

    const Ship s = buildShip(world, made.fx, made.shot, made.missile, made.blast, *view.shake);

    // ---- the layout: pick-ups, shield domes and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    s.health->scrolling = scrolling;
    for (const LayoutRow& row : kLayout) {
        const vec3 at{row.x, row.y, 0};
        const TemplateRef* pickUp = nullptr;
        switch (row.what) {
            case Placed::Shot:
                pickUp = &made.placed.shot;
                break;
            case Placed::Star:
                pickUp = &made.placed.star;
                break;
            case Placed::Bomb:
                pickUp = &made.placed.bomb;
                break;
            case Placed::Heart:
                pickUp = &made.placed.heart;
                break;
            case Placed::Shield:
                shieldDome(layout, vec2(at));
                break;
        }
        if (pickUp) world.spawn(**pickUp, at).setParent(&layout);
    }
    BossTrigger& trigger = bossTrigger(layout, scrolling, kBossTriggerY, made.blast);

    world.createEntity("shadowController").add<ShadowController>().playerShadow = *s.shadow;

    // The mothership's shadow sweeps down past the ship during the approach.
    Entity& mockUp = world.createEntity("bossThreeMockUp");
    mockUp.transform.setPosition({-0.4f, 7.0f, 0});
    look(mockUp, Visual::Shape::Box, {0, 0, 0, 0.45f}, {4.6f, 0.9f}, 45, "mock_three_hull");
    look(child(mockUp, "core"), Visual::Shape::Circle, {0, 0, 0, 0.45f}, vec2(1.5f), 45, "shadow_disc");
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    // ---- wave spawners: formations near the middle of the top edge, fighters anywhere along it
    std::vector<Handle<Entity>> formationPoints;
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        Entity& p = world.createEntity("formationPoint");
        p.transform.setPosition({x, 5.8f, 0});
        formationPoints.push_back(p);
    }
    const std::vector<Handle<Entity>> fighterPoints = spawnPoints(world, "spawnPoint", 6.0f, 5);
    std::vector<EnemyWaveSpawner::Wave> formationWaves;
    for (const FormationWave& w : kFormations)
        formationWaves.push_back({w.plan.name,
                                  invaderFormation(w.plan, *made.fx, *made.dropped, *made.arsenal),
                                  w.count, w.perSecond});
    trigger.enemySpawnerOne =
        waveSpawner(world, "enemySpawnerOne", std::move(formationWaves), formationPoints, 3.0f);
    trigger.enemySpawnerTwo = waveSpawner(world, "enemySpawnerTwo",
                                          {{"weavers", made.kinds->weaver, 8, 2.0f},
                                           {"fighters", made.kinds->spaceFighter, 4, 0.8f},
                                           {"divers", made.kinds->diver, 8, 1.8f}},
                                          fighterPoints, 3.0f);
    trigger.enemySpawnerThree =
        waveSpawner(world, "enemySpawnerThree",
                    {{"jets", made.kinds->f16, 4, 0.8f}, {"ringShips", made.kinds->ringShip, 2, 0.3f}},
                    fighterPoints, 5.0f);
    powerUpHandOut(world, *made.handedOut, 18.0f);

    // ---- the turret boss
    const BossThree boss =
        buildBossThree(world, *made.fx, *made.arsenal, made.blast, *view.shake, *view.camera);
    trigger.boss = *boss.entity;

    // ---- the HUD and the panels; the night deepens when the boss is announced
    Entity& canvas = world.createEntity("canvas");
    missionFrame(
        world, canvas, s, *boss.health,
        {"ZONE THREE", "Shots glance off the turrets: aim for the core", links.sceneToGoNext, links.next});
    Entity& bossTransition = approachPanels(canvas, trigger, {0.3f, 0.0f, 0.05f, 0.6f});
    Handle<LightDimmer> dimmerHandle(dimmingSun(world, {0.03f, 0.01f, 0.1f, 1}));
    CallWhenShown& dusk = bossTransition.add<CallWhenShown>();
    dusk.delay = 0.5f;
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
}

}  // namespace iw::content
