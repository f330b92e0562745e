#include "content/missions/missions.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/boss_five.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/eyes.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/skybox_view.h"
#include "content/kit/spinners.h"
#include "content/kit/ufos.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/boss_trigger_five_a_don.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/player/health_manager.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/rotate_skybox.h"
#include "game/presentation/scroll_background.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Zone Five: deep space under a turning sky. Saucers and eyes come down from the top, spinning
// mines and fighters join them, egg pods are laid on the screen and a laser saucer hops about;
// then the multi-stage machine, fought out of a nebula that thins once the fight is under way.

constexpr float kBossTriggerHeight = 100.0f;   // on the layout: about 100 s of waves at scroll speed 1

// The zone's enemy kinds.
enum class Kind { saucer, laserSaucer, egg, eye, spinner, fighter };

// Who feeds each spawner, in the order the waves come (then again from the first).
struct WaveRow {
    const char* name;
    Kind kind;
    int count;
    float perSecond;
};

// From the top edge: saucers over the ship, watching eyes.
const WaveRow kTopWaves[] = {
    // wave           kind                count  per second
    {"saucers",      Kind::saucer,        4,     0.8f},
    {"eyes",         Kind::eye,           3,     0.6f},
    {"saucerPack",   Kind::saucer,        6,     1.2f},
    {"eyeLine",      Kind::eye,           4,     0.9f},
};
// From the top edge, slower: spinning mines and fighters.
const WaveRow kMineWaves[] = {
    {"spinners",     Kind::spinner,       2,     0.5f},
    {"fighters",     Kind::fighter,       3,     0.7f},
    {"spinnerPair",  Kind::spinner,       3,     0.6f},
};
// Laid on the screen itself: egg pods, and the laser saucer alone (its beam finds its muzzle by tag).
const WaveRow kOnScreenWaves[] = {
    {"eggs",         Kind::egg,           3,     0.7f},
    {"laserSaucer",  Kind::laserSaucer,   1,     1.0f},
    {"eggClutch",    Kind::egg,           6,     1.4f},
};

// Pick-ups riding the layout.
struct PlacedPickUp {
    TemplateRef PickUps::*kind;
    float x, y;
};
const PlacedPickUp kPlaced[] = {
    // kind             x      y
    {&PickUps::shot,   -1.0f,  12.0f},
    {&PickUps::star,    1.2f,  26.0f},
    {&PickUps::bomb,    0.0f,  40.0f},
    {&PickUps::shot,    1.0f,  55.0f},
    {&PickUps::heart,  -1.2f,  70.0f},
    {&PickUps::bomb,    1.1f,  84.0f},
    {&PickUps::heart,   0.0f,  94.0f},
};

constexpr vec4 kSpace{0.02f, 0.03f, 0.08f, 1};
constexpr vec4 kNeon{0.25f, 0.95f, 1.0f, 1};

// The sky: a black-navy field, a star field that turns with the sky material, then two layers of
// stars and faint nebula wisps drifting down at their own speeds.
void spaceSky(World& world) {
    Entity& base = world.createEntity("spaceBase");
    look(base, Visual::Shape::Box, kSpace, {8.0f, 12.0f}, -120, "sky_five_space");

    const SkyMaterialRef sky = makeSkyMaterial("spaceSkybox");
    RenderSettings::of(world).skybox = sky;
    Entity& turner = world.createEntity("skybox");
    RotateSkybox& rotate = turner.add<RotateSkybox>();
    rotate.expectedSkyboxMaterial = sky;
    rotate.rotationSpeed = 2.0f;
    // Wide enough to cover the screen's corners at any turn.
    Entity& field = world.createEntity("skyboxStars");
    field.add<SkyboxView>();
    for (int i = 0; i < 70; ++i) {
        const float x = -6.0f + 12.0f * float((i * 37) % 70) / 69.0f;
        const float y = -6.0f + 12.0f * float((i * 23 + 11) % 70) / 69.0f;
        Entity& star = child(field, "skyStar" + std::to_string(i), {x, y, 0});
        const vec4 tint = i % 7 == 0 ? vec4(0.6f, 0.9f, 1.0f, 0.7f) : vec4(0.8f, 0.85f, 1.0f, 0.45f);
        look(star, Visual::Shape::Circle, tint, vec2(0.03f + 0.02f * float(i % 3)), -115,
             i % 7 == 0 ? "star_cyan" : "star_white");
    }
    for (int i = 0; i < 18; ++i) {
        Entity& star = world.createEntity("nearStar" + std::to_string(i));
        star.transform.setPosition({-2.8f + 0.33f * float((i * 7) % 18), -12.5f + 1.6f * float(i), 0});
        look(star, Visual::Shape::Circle, {0.85f, 0.95f, 1.0f, 0.7f}, vec2(0.05f + 0.025f * float(i % 2)),
             -105, "star_white");
        star.add<ScrollBackgroundVertical>().scrollSpeed = 1.6f + 0.5f * float(i % 3);
    }
    for (int i = 0; i < 4; ++i) {
        Entity& wisp = world.createEntity("nebulaWisp" + std::to_string(i));
        wisp.transform.setPosition({-1.6f + 1.1f * float(i), -12.0f + 7.0f * float(i), 0});
        const vec4 tint = i % 2 == 0 ? vec4(0.15f, 0.55f, 0.75f, 0.09f) : vec4(0.45f, 0.2f, 0.6f, 0.08f);
        look(wisp, Visual::Shape::Circle, tint, {3.2f, 2.2f}, -100,
             i % 2 == 0 ? "nebula_teal_wisp" : "nebula_violet_wisp");
        wisp.add<ScrollBackgroundVertical>().scrollSpeed = 0.6f;
    }
}

}  // namespace

void buildSceneFive(World& world, const ZoneLinks& links) {
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special", "Transformation"});

    const MissionTemplates made = missionTemplates(world);
    const std::shared_ptr<Effects>& fx = made.fx;
    const PickUps& dropped = *made.dropped;
    const Shots& arsenal = *made.arsenal;
    const TemplateRef& blast = made.blast;
    auto saucers = std::make_shared<Ufos>(ufos(*fx, dropped, arsenal));
    const TemplateRef eyeKind = eye(*fx, dropped, arsenal);
    const TemplateRef spinnerKind = spinner(*fx, dropped, arsenal);
    keepAlive(world, {saucers});

    const MissionCamera view = missionCamera(world);
    Camera& camera = *view.camera;
    CameraShake& cameraShake = *view.shake;

    spaceSky(world);

    // The boss fight's station deck, one strip along its own backward axis (tipped so that axis
    // points down the screen), and the nebula it is fought in. A line across the deck, twelve
    // units up, sweeps past the ship some ten seconds into the fight and thins the nebula away.
    Entity& bossBG = world.createEntity("bossBG");
    bossBG.transform.setRotation(euler(-90, 0, 0));
    bossBG.add<BossBGScroll>().speed = 1.5f;
    for (int k = -1; k <= 9; ++k) {
        Entity& tile = child(bossBG, "deckTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        tile.transform.setLocalRotation(euler(90, 0, 0));
        look(tile, Visual::Shape::Box, {0.05f, 0.08f, 0.14f, 0.75f}, {6.2f, 9.9f}, -95, "tile_five_deck");
        for (int w = 0; w < 4; ++w) {
            Entity& rail = child(tile, "rail" + std::to_string(w), {-2.4f + 1.6f * float(w), 0, 0});
            look(rail, Visual::Shape::Box, kNeon * vec4(0.35f, 0.35f, 0.4f, 0.5f), {0.05f, 9.9f}, -94,
                 "tile_five_rail");
        }
        Entity& crossRail = child(tile, "crossRail", {0, -2.0f + 0.6f * float((k + 1) % 5), 0});
        look(crossRail, Visual::Shape::Box, kNeon * vec4(0.35f, 0.35f, 0.4f, 0.5f), {6.2f, 0.06f}, -94,
             "tile_five_cross_rail");
    }
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        const vec3 at{2.0f - 1.3f * float(i), -10.0f + 10.0f * float(i), 0};
        Entity& cloud = child(clouds, "nebula" + std::to_string(i), at);
        const vec4 tint = i % 2 == 0 ? vec4(0.5f, 0.25f, 0.8f, 0.13f) : vec4(0.2f, 0.7f, 0.9f, 0.11f);
        look(cloud, Visual::Shape::Circle, tint, vec2(3.4f), 40,
             i % 2 == 0 ? "nebula_violet" : "nebula_teal");
        cloud.add<ScrollBackgroundFive>().scrollSpeed = 3.0f;
    }
    Entity& nebulaEdge = child(bossBG, "nebulaEdge", {0, 0, 12.0f});
    nebulaEdge.transform.setLocalRotation(euler(90, 0, 0));
    nebulaEdge.add<BoxCollider2D>(vec2(7.0f, 0.6f), true);
    nebulaEdge.add<BossTriggerFiveADon>().clouds = clouds;

    // ---- the ship
    const Ship s = buildShip(world, fx, made.shot, made.missile, blast, cameraShake);
    HealthManager& health = *s.health;

    // ---- the layout: pick-ups and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    health.scrolling = scrolling;
    for (const PlacedPickUp& p : kPlaced) {
        Entity& e = world.spawn(*(made.placed.*p.kind), {p.x, p.y, 0.0f});
        e.setParent(&layout);
    }
    BossTrigger& trigger = bossTrigger(layout, scrolling, kBossTriggerHeight, blast);

    // The machine's silhouette drops past the ship during the approach.
    Entity& mockUp = world.createEntity("bossOneMockUp");
    mockUp.transform.setPosition({-0.5f, 7.0f, 0});
    look(mockUp, Visual::Shape::Circle, {0, 0, 0, 0.5f}, vec2(2.6f), 45, "shadow_disc_dark");
    Entity& mockShoulders = child(mockUp, "shoulders", {0, 0.2f, 0});
    look(mockShoulders, Visual::Shape::Box, {0, 0, 0, 0.5f}, {4.4f, 0.5f}, 45, "mock_five_shoulders");
    mockUp.add<BGScroll>().scrollSpeed = 6.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    // ---- wave spawners
    const std::vector<Handle<Entity>> topEdge = spawnPoints(world, "spawnPoint", 6.0f, 5, 0.5f);
    const std::vector<Handle<Entity>> onScreen = spawnPoints(world, "eggPoint", 2.6f, 4, 0.5f);
    auto kind = [&](Kind k) -> TemplateRef {
        switch (k) {
            case Kind::saucer: return saucers->saucer;
            case Kind::laserSaucer: return saucers->laserSaucer;
            case Kind::egg: return saucers->egg;
            case Kind::eye: return eyeKind;
            case Kind::spinner: return spinnerKind;
            case Kind::fighter: break;
        }
        return made.kinds->spaceFighter;
    };
    auto spawner = [&](const std::string& name, const auto& rows, const std::vector<Handle<Entity>>& at,
                       float pause) -> Entity& {
        std::vector<EnemyWaveSpawner::Wave> waves;
        for (const WaveRow& row : rows) waves.push_back({row.name, kind(row.kind), row.count, row.perSecond});
        return waveSpawner(world, name, std::move(waves), at, pause);
    };
    trigger.enemySpawnerOne = spawner("enemySpawnerOne", kTopWaves, topEdge, 3.0f);
    trigger.enemySpawnerTwo = spawner("enemySpawnerTwo", kMineWaves, topEdge, 6.0f);
    trigger.enemySpawnerThree = spawner("enemySpawnerThree", kOnScreenWaves, onScreen, 8.0f);

    powerUpHandOut(world, *made.handedOut, 18.0f);

    // ---- the multi-stage boss
    const BossFive bossFive = buildBossFive(world, *fx, arsenal, blast, cameraShake, camera);
    trigger.boss = *bossFive.entity;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    MissionLook mission{"ZONE FIVE", "Watch the beams - keep out of their line", links.sceneToGoNext,
                        links.next};
    mission.earlierAdPair = true;
    missionFrame(world, canvas, s, *bossFive.health, mission);

    // The approach's panels; the scene calls the transition two seconds after the first shows.
    approachPanels(canvas, trigger, {0.0f, 0.2f, 0.3f, 0.6f});
}

}  // namespace iw::content
