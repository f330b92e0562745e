#include "content/kit/boss_three.h"

#include <string>

#include "content/kit/boss_one.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/boss_three_shoot_tourete.h"
#include "game/bosses/boss_three_tourette.h"
#include "game/bosses/move_boss_three_tourette.h"
#include "game/enemies/destroyed_by_shield.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/ground_enemy_shooting.h"

namespace iw::kit {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr vec4 kHull{0.36f, 0.26f, 0.55f, 1};
constexpr vec4 kHullShade{0.26f, 0.19f, 0.42f, 1};
constexpr vec4 kHullLight{0.56f, 0.46f, 0.78f, 1};
constexpr vec4 kArmour{0.62f, 0.64f, 0.72f, 1};
constexpr vec4 kArmourShade{0.4f, 0.42f, 0.5f, 1};

// An armoured turret: tagged "BossThreeTourete", its own trigger, the contact reactions of the
// armour; the caller adds how it moves and what it fires.
Entity& turret(Entity& boss, const std::string& name, vec3 local, float radius) {
    Entity& t = child(boss, name, local);
    t.setTag("BossThreeTourete");
    t.add<CircleCollider2D>(radius, true);
    t.add<BossThreeTourette>();
    look(t, Visual::Shape::Circle, kArmourShade, vec2(radius * 2.2f), 11, "boss_three_turret");
    look(child(t, "plate"), Visual::Shape::Circle, kArmour, vec2(radius * 1.7f), 12,
         "boss_three_turret_plate");
    look(child(t, "rivet", {-radius * 0.3f, radius * 0.3f, 0}), Visual::Shape::Circle,
         {0.85f, 0.86f, 0.92f, 1}, vec2(radius * 0.35f), 13, "boss_three_rivet");
    return t;
}

}  // namespace

BossThree buildBossThree(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                         CameraShake& cameraShake, Camera& camera, vec3 position, bool active) {
    const TemplateRef volleyBullet = enemyBullet(fx, "bossThreeBullet", 3.8f, 0.26f, true);
    const TemplateRef heavyBullet = enemyBullet(fx, "bossThreeHeavyBullet", 2.8f, 0.5f, true);

    Entity& boss = world.createEntity("bossThree");
    boss.setTag("BossOne");
    boss.transform.setPosition(position);
    boss.add<CircleCollider2D>(1.0f, true);
    BossOneHealth& health = boss.add<BossOneHealth>();
    health.maxHealth = 360.0f;
    health.impactParticle = fx.bigExplosion;
    health.impactParticleTwo = fx.explosion;
    health.regularBomb = blast;
    health.testProperties = shake(0.5f, 1.5f, 0.5f);
    health.cameraShake = cameraShake;
    Entity& bombPoint = child(boss, "bossBombPoint", {0, -7.3f, 0});
    health.firePoint = bombPoint;
    boss.add<DestroyedByShield>();

    // The mothership: a wide hull with shaded plates and a pale core, the part that takes hits.
    Entity& hull = child(boss, "hull");
    look(hull, Visual::Shape::Box, kHullShade, {4.6f, 0.9f}, 8, "boss_three_hull");
    look(child(hull, "deck", {0, 0.12f, 0}), Visual::Shape::Box, kHull, {4.2f, 0.55f}, 9, "boss_three_deck");
    look(child(hull, "ridge", {0, 0.34f, 0}), Visual::Shape::Box, kHullLight, {3.0f, 0.12f}, 9,
         "boss_three_ridge");
    for (float side : {-1.0f, 1.0f}) {
        Entity& pod = child(hull, "pod", {side * 2.2f, -0.1f, 0});
        look(pod, Visual::Shape::Circle, kHull, vec2(0.9f), 9, "boss_three_pod");
        look(child(pod, "podLight", {0, 0.1f, 0}), Visual::Shape::Circle, kHullLight, vec2(0.4f), 10,
             "boss_three_pod_light");
    }
    Entity& core = child(boss, "core");
    look(core, Visual::Shape::Circle, {0.2f, 0.12f, 0.34f, 1}, vec2(1.5f), 10, "boss_three_core");
    look(child(core, "coreGlow"), Visual::Shape::Circle, {0.85f, 0.75f, 1.0f, 1}, vec2(1.1f), 11,
         "boss_three_core_glow");
    look(child(core, "coreEye", {0, -0.1f, 0}), Visual::Shape::Circle, {0.45f, 0.9f, 1.0f, 1}, vec2(0.45f),
         12, "boss_three_core_eye");

    // The core's own gun: twin shots from the pods' inner edges, now and then a heavy one from
    // beside the core, off the line above the ship's start, where a ship that has just been hit
    // comes back.
    BossOneShooting& gun = boss.add<BossOneShooting>();
    gun.bulletTemplate = volleyBullet;
    gun.bulletTemplateTwo = heavyBullet;
    gun.firePoint = gunPoint(boss, "bossFirePoint", {-1.5f, -0.5f, 0});
    gun.firePointTwo = gunPoint(boss, "bossFirePointTwo", {1.5f, -0.5f, 0});
    gun.firePointThree = gunPoint(boss, "bossFirePointThree", {0.8f, -0.7f, 0});
    gun.shootSpeed = 1.3f;
    gun.shootParticle = fx.muzzle;

    // Before the core: a turret swaying across it, pausing at each side, turning an aimed gun on the ship.
    Entity& guard = turret(boss, "swayTurret", {0, -1.35f, 0}, 0.45f);
    MoveBossThreeTourette& sway = guard.add<MoveBossThreeTourette>();
    sway.minMoveInterval = 2.0f;
    sway.maxMoveInterval = 4.5f;  // a 2.5 s sway
    sway.minWaitTimeAtTarget = 1.5f;
    sway.maxWaitTimeAtTarget = 3.5f;
    sway.targetXPosition1 = position.x + 0.95f;
    sway.targetXPosition2 = position.x - 0.95f;
    Entity& barrel = child(guard, "barrel");
    look(child(barrel, "barrelTube", {0, -0.4f, 0}), Visual::Shape::Box, kArmourShade, {0.14f, 0.4f}, 10,
         "boss_three_barrel");
    GroundEnemyShooting& aimed = barrel.add<GroundEnemyShooting>();
    aimed.bullet = shots.aimed;
    aimed.bulletPos = child(barrel, "bulletPos", {0, -0.65f, 0});
    aimed.timerCount = 2.0f;
    aimed.rotationModifier = -90.0f;  // the tube points along the barrel's -y
    aimed.shootParticle = fx.muzzle;

    // On the flanks: turrets that wait beside the hull, lunge down towards the ship's lane, wait,
    // and climb back, firing a fan of three all the while.
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "flankTurretLeft" : "flankTurretRight";
        const vec3 high{side * 1.7f, -0.6f, 0};
        const vec3 low{side * 1.6f, -4.6f, 0};
        Entity& flank = turret(boss, name, high, 0.4f);
        BossThreeShootTourete& travel = flank.add<BossThreeShootTourete>();
        travel.waypoint1 = child(boss, name + "Waypoint1", high);
        travel.waypoint2 = child(boss, name + "Waypoint2", low);
        travel.minWaitTimeAtTarget = 1.5f;
        travel.maxWaitTimeAtTarget = 3.5f;
        EnemyLaserThreeway& fan = flank.add<EnemyLaserThreeway>();
        fan.bulletTemplate = fan.bulletTemplateTwo = fan.bulletTemplateThree = shots.laser;
        fan.firePoint = gunPoint(flank, "firePoint", {0, -0.4f, 0});
        fan.firePointTwo = gunPoint(flank, "firePointTwo", {-0.25f, -0.3f, 0}, -20.0f);
        fan.firePointThree = gunPoint(flank, "firePointThree", {0.25f, -0.3f, 0}, 20.0f);
        fan.shootSpeed = 1.1f;
        fan.shootParticle = fx.muzzle;
    }

    bossHealthBar(boss, camera);
    boss.setActive(active);
    return BossThree{&boss, &health};
}

}  // namespace iw::kit
