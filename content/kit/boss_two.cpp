#include "content/kit/boss_two.h"

#include <array>
#include <string>

#include "content/kit/boss_one.h"
#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/render/visual.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/boss_two_mockup_diving.h"
#include "game/bosses/destroy_satelite.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/enemies/ground_enemy_two_shooting.h"
#include "game/presentation/bg_scroll.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

constexpr vec4 kHull{0.2f, 0.42f, 0.46f, 1};
constexpr vec4 kHullShade{0.13f, 0.3f, 0.34f, 1};
constexpr vec4 kDeck{0.32f, 0.55f, 0.56f, 1};

// The boss's outline, shared by the boss and its mock-up: a long capsule of a hull across the
// screen, its keel in shade below, a deck stripe and the conning tower amidships. The boss draws
// them as its sprites; the mock-up, a shadow under the water, keeps the flat shapes (art "").
void hullShape(Entity& root, vec4 hull, vec4 shade, vec4 deck, int layer, bool art) {
    auto id = [art](const char* part) { return art ? std::string("boss_two_") + part : std::string(); };
    Entity& body = child(root, "hull");
    look(body, Visual::Shape::Box, hull, {3.4f, 1.2f}, layer, id("hull"));
    for (float x : {-1.7f, 1.7f}) {
        Entity& end = child(body, "hullEnd", {x, 0, 0});
        look(end, Visual::Shape::Circle, hull, vec2(1.2f), layer, id(x < 0 ? "hull_stern" : "hull_bow"));
    }
    Entity& keel = child(body, "keel", {0, -0.4f, 0});
    look(keel, Visual::Shape::Box, shade, {3.6f, 0.34f}, layer, id("keel"));
    Entity& deckStripe = child(body, "deck", {0, 0.16f, 0});
    look(deckStripe, Visual::Shape::Box, deck, {3.2f, 0.3f}, layer + 1, id("deck"));
    Entity& tower = child(body, "tower", {0, 0.15f, 0});
    look(tower, Visual::Shape::Box, shade, {0.7f, 0.8f}, layer + 2, id("tower"));
    Entity& towerTop = child(tower, "towerTop", {0, 0.4f, 0});
    look(towerTop, Visual::Shape::Circle, shade, vec2(0.7f), layer + 2, id("tower_top"));
}

}  // namespace

BossTwo buildBossTwo(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                     CameraShake& cameraShake, bool active) {
    const TemplateRef volleyBullet = enemyBullet(fx, "bossTwoBullet", 4.2f, 0.24f, false);
    const TemplateRef heavyBullet = enemyBullet(fx, "bossTwoHeavyBullet", 2.8f, 0.55f, true);
    BossOneHealth& bossHealth = bossBody(world, "bossTwo", {0, 3.0f, 0}, 1.0f, 260.0f, fx, blast, cameraShake);
    bossHealth.testProperties = shake(0.55f, 1.6f, 0.5f);  // a heavier hull: its death shakes a little longer
    Entity& boss = bossHealth.entity();
    hullShape(boss, kHull, kHullShade, kDeck, 9, true);
    Entity& eye = child(boss, "periscope", {0, -0.15f, 0});
    look(eye, Visual::Shape::Circle, {1.0f, 0.75f, 0.2f, 1}, vec2(0.32f), 12, "boss_two_periscope");

    // Low and wide over the water, so the hull sweeps across the ship's columns.
    BossOneMovement& flight = boss.add<BossOneMovement>();
    // Point i stands in column 3i mod 8 and row 5i mod 8, so points next in the list lie apart.
    for (int i = 0; i < 8; ++i) {
        Entity& p = world.createEntity("bossTwoPoint" + std::to_string(i));
        const vec2 cell(float((i * 3) % 8), float((i * 5) % 8));
        p.transform.setPosition({vec2(-1.4f, 1.7f) + vec2(2.8f, 1.8f) * cell / 7.0f, 0});
        flight.Points.push_back(p);
    }
    flight.moveSpeedMin = 1;
    flight.moveSpeedMax = 4;
    flight.pointsIndexMax = 8;

    // Bow guns toed out either side, the heavy cannon under the tower.
    BossOneShooting& gun = boss.add<BossOneShooting>();
    gun.bulletTemplate = volleyBullet;
    gun.bulletTemplateTwo = heavyBullet;
    gun.firePoint = gunPoint(boss, "bossTwoFirePoint", {-1.3f, -0.5f, 0}, -12.0f);
    gun.firePointTwo = gunPoint(boss, "bossTwoFirePointTwo", {1.3f, -0.5f, 0}, 12.0f);
    gun.firePointThree = gunPoint(boss, "bossTwoFirePointThree", {0, -0.8f, 0});
    gun.shootSpeed = 0.8f;
    gun.shootParticle = fx.muzzle;

    // The deck guns: hidden in the hull until the boss's health calls them up.
    ActivateSatelites& deckGuns = boss.add<ActivateSatelites>();
    deckGuns.bossHealth = bossHealth;
    Entity& turret = child(boss, "sateliteOne", {-1.55f, 0.05f, 0});
    look(turret, Visual::Shape::Circle, {0.75f, 0.72f, 0.55f, 1}, vec2(0.5f), 12, "boss_two_turret");
    Entity& barrel = child(turret, "barrel", {0, -0.3f, 0});
    look(barrel, Visual::Shape::Box, {0.3f, 0.3f, 0.25f, 1}, {0.1f, 0.4f}, 12, "boss_two_barrel");
    GroundEnemyShooting& aimed = turret.add<GroundEnemyShooting>();
    aimed.bullet = shots.aimed;
    aimed.bulletPos = child(turret, "bulletPos", {0, -0.5f, 0});
    aimed.timerCount = 1.3f;
    aimed.rotationModifier = -90.0f;   // the barrel points along the turret's -y
    aimed.shootParticle = fx.muzzle;
    turret.add<DestroySatelite>().bossHealth = bossHealth;

    Entity& fan = child(boss, "sateliteTwo", {1.55f, 0.05f, 0});
    look(fan, Visual::Shape::Box, {0.75f, 0.72f, 0.55f, 1}, {0.6f, 0.45f}, 12, "boss_two_fan");
    GroundEnemyTwoShooting& spray = fan.add<GroundEnemyTwoShooting>();
    const std::array<TemplateRef*, 6> bullets{&spray.bulletTemplate, &spray.bulletTemplateTwo,
                                              &spray.bulletTemplateThree, &spray.bulletTemplateFour,
                                              &spray.bulletTemplateFive, &spray.bulletTemplateSix};
    const std::array<Handle<Entity>*, 6> muzzles{&spray.firePoint, &spray.firePointTwo, &spray.firePointThree,
                                                 &spray.firePointFour, &spray.firePointFive, &spray.firePointSix};
    for (int i = 0; i < 6; ++i) {
        const float angle = -40.0f + 16.0f * float(i);
        *muzzles[std::size_t(i)] = gunPoint(fan, "fanPoint" + std::to_string(i + 1), {0, -0.3f, 0}, angle);
        *bullets[std::size_t(i)] = volleyBullet;
    }
    spray.shootSpeed = 2.4f;
    spray.shootParticle = fx.muzzle;
    fan.add<DestroySatelite>().bossHealth = bossHealth;
    deckGuns.sateliteOne = turret;
    deckGuns.sateliteTwo = fan;

    if (!active) boss.setActive(false);
    return BossTwo{&boss, &bossHealth};
}

Entity& buildBossTwoMockUp(World& world) {
    const TemplateRef splash = waterSplash("waterSplash");
    Entity& mockUp = world.createEntity("bossTwoMockUp");
    mockUp.transform.setPosition({-0.3f, 4.5f, 0});
    const vec4 dark{0.0f, 0.05f, 0.08f, 0.5f};
    hullShape(mockUp, dark, dark, dark, 44, false);
    // It slides down the screen as it goes under.
    mockUp.add<BGScroll>().scrollSpeed = 2.5f;
    BossTwoMockupDiving& dive = mockUp.add<BossTwoMockupDiving>();
    dive.waterSplash = splash;
    const std::array<Handle<Entity>*, 4> points{&dive.firePoint, &dive.firePointTwo, &dive.firePointThree,
                                                &dive.firePointFour};
    const std::array<vec3, 4> along{{{-2.1f, 0.1f, 0}, {-0.8f, 0.6f, 0}, {0.8f, 0.6f, 0}, {2.1f, 0.1f, 0}}};
    for (std::size_t i = 0; i < points.size(); ++i)
        *points[i] = child(mockUp, "splashPoint" + std::to_string(i + 1), along[i]);
    return mockUp;
}

}  // namespace iw::kit
