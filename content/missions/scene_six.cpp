#include "content/missions/missions.h"

#include <array>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "content/kit/boss_six.h"
#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/mission_frame.h"
#include "content/kit/mission_parts.h"
#include "content/kit/pick_ups.h"
#include "content/kit/ranged_fighter.h"
#include "content/kit/scene_glue.h"
#include "content/kit/ship.h"
#include "content/kit/shots.h"
#include "content/kit/teleporters.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/text.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/enemies/start_up_groundenemy.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/shadow_controller.h"
#include "game/player/health_manager.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/image_color_and_height.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/scroll_background.h"

namespace iw::content {

using namespace kit;

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// Zone Six: the citadel under red alert. Steel decks with hazard stripes scroll past, gun rows wake
// on the walls, teleporters blink in and lay mines, gun platforms hold the top of the screen, and
// the warden waits in the citadel's core.

constexpr vec4 kDeck{0.17f, 0.18f, 0.2f, 1};
constexpr vec4 kPlate{0.23f, 0.24f, 0.27f, 1};
constexpr vec4 kSpine{0.1f, 0.1f, 0.12f, 1};
constexpr vec4 kHazard{0.62f, 0.1f, 0.08f, 1};
constexpr vec4 kAlertLamp{0.55f, 0.1f, 0.08f, 1};

// The enemy kinds the waves call by name.
enum class Kind { blinker, phaseSaucer, gunPlatform, jet, helicopter, ringShip };

struct WaveRow {
    const char* name;
    Kind kind;
    int count;
    float perSecond;
};

// Three spawners run side by side until the boss trigger; each loops over its waves.
const std::array<WaveRow, 3> kSpawnerOne{{
    {"blinkers", Kind::blinker, 3, 0.7f},
    {"jets", Kind::jet, 4, 1.1f},
    {"saucers", Kind::phaseSaucer, 2, 0.5f},
}};
const std::array<WaveRow, 3> kSpawnerTwo{{
    {"platform", Kind::gunPlatform, 1, 1.0f},
    {"helicopters", Kind::helicopter, 3, 0.8f},
    {"blinkerPair", Kind::blinker, 2, 0.6f},
}};
const std::array<WaveRow, 3> kSpawnerThree{{
    {"saucer", Kind::phaseSaucer, 1, 1.0f},
    {"platforms", Kind::gunPlatform, 2, 0.15f},
    {"ringShip", Kind::ringShip, 1, 1.0f},
}};
const std::array<float, 3> kWavePauses{{4.0f, 6.0f, 9.0f}};

// Gun rows on the citadel's walls, woken a screen before they scroll in.
struct GunRow {
    float y;             // layout height of the row
    float x[3];          // the three emplacements; the first one is armed
    float shotEvery;     // seconds between the armed one's aimed shots
};
const std::array<GunRow, 5> kGunRows{{
    {18.0f, {-1.6f, -0.6f, 1.3f}, 2.0f},
    {34.0f, {1.6f, 0.5f, -1.3f}, 1.8f},
    {52.0f, {-1.5f, 1.5f, 0.2f}, 1.6f},
    {70.0f, {1.5f, -1.5f, -0.2f}, 1.6f},
    {86.0f, {-1.6f, 1.6f, 0.0f}, 1.4f},
}};

enum class Pick { heart, shot, bomb, star };
struct PlacedPickUp {
    Pick kind;
    vec2 at;
};
const std::array<PlacedPickUp, 7> kPlacedPickUps{{
    {Pick::shot, {-1.0f, 12.0f}},
    {Pick::star, {1.2f, 26.0f}},
    {Pick::shot, {0.8f, 44.0f}},
    {Pick::bomb, {-0.8f, 60.0f}},
    {Pick::heart, {1.0f, 78.0f}},
    {Pick::shot, {-1.2f, 90.0f}},
    {Pick::heart, {0.0f, 96.0f}},   // one last heart before the core
}};

constexpr float kBossTriggerY = 100.0f;

// The templates the waves draw on: the shared ones and the zone's own, kept alive with the scene.
struct Arsenal {
    MissionTemplates made;
    std::shared_ptr<Teleporters> teleporting;
    TemplateRef gunPlatform;

    explicit Arsenal(World& world)
        : made(missionTemplates(world)),
          // Blinkers fire more often here than their own default, and mines fire early.
          teleporting(std::make_shared<Teleporters>(teleporters(
              *made.fx, *made.dropped, *made.arsenal,
              {.blinkerShotMin = 3.0f, .blinkerShotMax = 4.5f, .mineShotEvery = 1.6f, .mineLifetime = 4.0f}))),
          gunPlatform(rangedFighter(*made.fx, *made.dropped, *made.arsenal,
                                    {.health = 10, .hoverTime = 14.0f, .shotEvery = 1.6f, .speed = 3.0f})) {
        keepAlive(world, {teleporting});
    }

    TemplateRef of(Kind k) const {
        switch (k) {
            case Kind::blinker: return teleporting->blinker;
            case Kind::phaseSaucer: return teleporting->phaseSaucer;
            case Kind::gunPlatform: return gunPlatform;
            case Kind::jet: return made.kinds->f16;
            case Kind::helicopter: return made.kinds->helicopter;
            case Kind::ringShip: return made.kinds->ringShip;
        }
        return nullptr;
    }
};

TemplateRef pickUpOf(const PickUps& p, Pick k) {
    switch (k) {
        case Pick::heart: return p.heart;
        case Pick::shot: return p.shot;
        case Pick::bomb: return p.bomb;
        case Pick::star: return p.star;
    }
    return nullptr;
}

// Deck tiles that wrap, the dark spine down the middle with its lamps, and storm haze above.
void citadelDeck(World& world) {
    for (int i = 0; i < 3; ++i) {
        Entity& tile = world.createEntity("deckTile" + std::to_string(i));
        tile.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        look(tile, Visual::Shape::Box, kDeck, {6.2f, 9.6f}, -100, "tile_six_deck");
        tile.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        for (int k = 0; k < 4; ++k) {
            const float side = (k + i) % 2 == 0 ? -1.0f : 1.0f;
            Entity& plate = child(tile, "plate" + std::to_string(k), {side * 1.7f, -3.6f + 2.4f * float(k), 0});
            look(plate, Visual::Shape::Box, kPlate, {1.9f, 1.8f}, -99, "tile_six_plate");
        }
        for (int k = 0; k < 2; ++k) {
            Entity& hazard = child(tile, "hazard" + std::to_string(k), {0, -2.4f + 4.8f * float(k), 0});
            look(hazard, Visual::Shape::Box, kHazard, {6.2f, 0.16f}, -98, "tile_six_hazard");
        }
        Entity& spine = child(tile, "spine");
        look(spine, Visual::Shape::Box, kSpine, {0.5f, 9.6f}, -97, "tile_six_spine");
        for (int k = 0; k < 3; ++k) {
            Entity& lamp = child(spine, "spineLamp" + std::to_string(k), {0, -3.2f + 3.2f * float(k), 0});
            look(lamp, Visual::Shape::Box, kAlertLamp, {0.3f, 0.12f}, -96, "tile_six_lamp");
        }
    }
    for (int i = 0; i < 4; ++i) {
        Entity& haze = world.createEntity("stormHaze" + std::to_string(i));
        haze.transform.setPosition({1.6f - 1.1f * float(i), -10.0f + 10.0f * float(i), 0});
        look(haze, Visual::Shape::Circle, {0.05f, 0.05f, 0.07f, 0.22f}, vec2(3.0f), -90, "haze_storm");
        haze.add<ScrollBackgroundFive>().scrollSpeed = 2.2f;
    }
}

// The core chamber of the boss fight: vents glowing red, passing under low storm cloud; both are
// switched on by the approach.
struct CoreChamber {
    Entity* floor = nullptr;
    Entity* clouds = nullptr;
};

CoreChamber coreChamber(World& world) {
    CoreChamber c;
    Entity& floor = world.createEntity("coreFloor");
    constexpr int kTiles = 6;
    constexpr float kSpan = 56.0f / float(kTiles);   // the strip wraps from -28 back to 28
    for (int k = 0; k < kTiles; ++k) {
        Entity& tile = child(floor, "coreTile" + std::to_string(k), {0, -10.0f + kSpan * float(k), 0});
        look(tile, Visual::Shape::Box,
             k % 2 == 0 ? vec4(0.12f, 0.1f, 0.11f, 1) : vec4(0.14f, 0.11f, 0.12f, 1), {6.2f, kSpan + 0.1f},
             -95, "tile_six_core");
        tile.add<ScrollBackgroundFour>().scrollSpeed = 1.5f;
        for (int v = 0; v < 2; ++v) {
            const float x = v == 0 ? -1.7f : 1.7f;
            Entity& vent = child(tile, "vent" + std::to_string(v), {x, -2.0f + 4.0f * float((k + v) % 2), 0});
            look(vent, Visual::Shape::Box, {0.4f, 0.08f, 0.06f, 1}, {1.2f, 0.14f}, -94, "tile_six_vent");
        }
    }
    Entity& clouds = world.createEntity("stormClouds");
    for (int i = 0; i < 4; ++i) {
        Entity& cloud = child(clouds, "stormCloud" + std::to_string(i), {-1.8f + 1.2f * float(i), -10.0f + 10.0f * float(i), 0});
        look(cloud, Visual::Shape::Circle, {0.2f, 0.2f, 0.24f, 0.25f}, vec2(3.4f), 40, "cloud_storm");
        cloud.add<ScrollBackgroundFive>().scrollSpeed = 3.2f;
    }
    c.floor = &floor;
    c.clouds = &clouds;
    return c;
}

// A wall emplacement: the kit's ground gun, plated in the citadel's steel.
void wallGun(Entity& row, const std::string& name, vec3 at, const Arsenal& a, bool armed, float every) {
    tank(row, name, at, *a.made.fx, *a.made.dropped, armed ? a.made.arsenal->aimed : nullptr, every);
    Entity& gun = *row.findChild(name);
    gun.get<Visual>()->color = kPlate * vec4(1.4f, 1.4f, 1.4f, 1.0f);
    Entity& turret = *gun.findChild("turret");
    turret.get<Visual>()->color = armed ? vec4(0.75f, 0.14f, 0.1f, 1) : kDeck;
}

// The approach's panels in the citadel's words: the breach, then the warden's alert with its bar
// pulsing, which dims the light.
void approachPanels(World& world, Entity& canvas, BossTrigger& trigger) {
    Entity& bossTransition = kit::approachPanels(canvas, trigger, {0.35f, 0.02f, 0.02f, 0.6f});
    trigger.missionCompleteIMG->findChild("missionCompleteIMGTitle")->get<Text>()->text = "WALLS BREACHED";
    bossTransition.findChild("bossTransitionTitle")->get<Text>()->text = "RED ALERT: WARDEN";
    Entity& alertBar = child(bossTransition, "alertBar");
    image(alertBar, at(540, 1080, 1080, 90), {0.9f, 0.12f, 0.08f, 0.85f});
    ImageColorAndHeight& pulse = alertBar.add<ImageColorAndHeight>();
    pulse.newHeight = 200.0f;
    pulse.newColor = {1.0f, 0.85f, 0.2f, 0.5f};
    pulse.transitionDuration = 0.25f;

    Handle<LightDimmer> dimmerHandle(dimmingSun(world, {0.08f, 0.0f, 0.0f, 1}));
    CallWhenShown& dusk = bossTransition.add<CallWhenShown>();
    dusk.delay = 0.5f;
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
}

}  // namespace

void buildSceneSix(World& world, const ZoneLinks& links) {
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special"});
    const Arsenal arsenal(world);
    const MissionTemplates& made = arsenal.made;

    // The ring ship and the warden's spiral draw their round bullets from here.
    world.createEntity("bulletPool").add<BulletPool>().pooledBullet = made.arsenal->round;

    const MissionCamera view = missionCamera(world);
    CameraShake& cameraShake = *view.shake;
    cameraShake.testProperties = shake(0.25f, 0.5f, 0.25f);

    citadelDeck(world);
    const CoreChamber chamber = coreChamber(world);

    // ---- the ship
    const Ship s = buildShip(world, made.fx, made.shot, made.missile, made.blast, cameraShake);

    // ---- the layout: wall guns, pick-ups and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    s.health->scrolling = scrolling;
    for (std::size_t r = 0; r < kGunRows.size(); ++r) {
        const GunRow& row = kGunRows[r];
        Entity& group = child(layout, "gunRow" + std::to_string(r), {0, row.y, 0});
        for (int g = 0; g < 3; ++g)
            wallGun(group, "wallGun" + std::to_string(g), {row.x[g], 0.9f * float(g), 0}, arsenal, g == 0,
                    row.shotEvery);
        Entity& zone = child(layout, "wakeZone" + std::to_string(r), {0, row.y - 9.0f, 0});
        zone.add<BoxCollider2D>(vec2(7.0f, 0.5f), true);
        zone.add<StartUpGroundenemy>().groundEnemyOne = group;
    }
    for (const PlacedPickUp& p : kPlacedPickUps)
        world.spawn(*pickUpOf(made.placed, p.kind), {p.at, 0.0f}).setParent(&layout);

    BossTrigger& trigger = bossTrigger(layout, scrolling, kBossTriggerY, made.blast);
    trigger.clouds = *chamber.clouds;
    trigger.bossBG = *chamber.floor;
    world.createEntity("shadowController").add<ShadowController>().playerShadow = *s.shadow;

    // The warden's shadow sweeps down past the ship during the approach.
    Entity& mockUp = world.createEntity("wardenMockUp");
    mockUp.transform.setPosition({-0.4f, 7.0f, 0});
    look(mockUp, Visual::Shape::Circle, {0, 0, 0, 0.5f}, vec2(2.8f), 45, "shadow_disc_dark");
    Entity& mockWings = child(mockUp, "wings");
    look(mockWings, Visual::Shape::Box, {0, 0, 0, 0.5f}, {5.4f, 0.8f}, 45, "mock_six_wings");
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;

    // ---- wave spawners
    const std::vector<Handle<Entity>> points = spawnPoints(world, "spawnPoint", 6.0f, 5);
    const std::array<const std::array<WaveRow, 3>*, 3> tables{{&kSpawnerOne, &kSpawnerTwo, &kSpawnerThree}};
    const std::array<Handle<Entity> BossTrigger::*, 3> spawnerFields{
        {&BossTrigger::enemySpawnerOne, &BossTrigger::enemySpawnerTwo, &BossTrigger::enemySpawnerThree}};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::vector<EnemyWaveSpawner::Wave> waves;
        for (const WaveRow& row : *tables[i]) waves.push_back({row.name, arsenal.of(row.kind), row.count, row.perSecond});
        trigger.*spawnerFields[i] =
            waveSpawner(world, "enemySpawner" + std::to_string(i + 1), std::move(waves), points, kWavePauses[i]);
    }
    powerUpHandOut(world, *made.handedOut, 16.0f);

    // ---- the warden
    const BossSix warden = buildBossSix(world, *made.fx, *made.arsenal, made.blast, cameraShake, *view.camera);
    trigger.boss = *warden.entity;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    missionFrame(world, canvas, s, *warden.health,
                 {"ZONE SIX", "The citadel is on red alert - break in, bring the warden down", links.sceneToGoNext,
                  links.next});
    approachPanels(world, canvas, trigger);
}

}  // namespace iw::content
