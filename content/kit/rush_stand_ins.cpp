/*
 * Builds simplified second and third bosses that wait, switched off, for their turn in a fight.
 * Each starts from `body`, which supplies the health and hull, and then gets the twin-and-heavy
 * gun. The second also flies between generated waypoints, while the third carries two turrets that
 * move on their own. Callers get raw pointers to the entity and its health, valid only as long as
 * that entity exists.
 */
#include "content/kit/rush_stand_ins.h"

#include <string>

#include "content/kit/boss_one.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/visual.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/boss_three_shoot_tourete.h"
#include "game/bosses/boss_three_tourette.h"
#include "game/bosses/move_boss_three_tourette.h"
#include "game/enemies/enemy_laser.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace {

// A boss body tagged "BossOne" with its health and a hull, switched off until its turn.
RushBoss body(World& world, const std::string& name, float radius, float maxHealth, const Effects& fx,
              const TemplateRef& blast, CameraShake& cameraShake, vec4 color, vec2 size) {
    BossOneHealth& health = bossBody(world, name, {0, 3.0f, 0}, radius, maxHealth, fx, blast, cameraShake);
    Entity& boss = health.entity();
    // Guns, waypoints and turrets are added after this, while the boss is already off, so whoever
    // runs the fight has to switch it on.
    boss.setActive(false);
    Entity& hullEntity = child(boss, name + "Hull");
    look(hullEntity, Visual::Shape::Circle, color, size, 9);
    return RushBoss{&boss, &health};
}

Entity& point(World& world, const std::string& name, vec3 at) {
    Entity& p = world.createEntity(name);
    p.transform.setPosition(at);
    return p;
}

// Waypoints on a grid over the upper screen, for a waypoint flight.
template <class Flight>
Flight& flight(Entity& boss, const std::string& prefix, int count, vec2 low, vec2 span) {
    Flight& f = boss.add<Flight>();
    for (int i = 0; i < count; ++i) {
        // Steps of 7 and 3, wrapped at `count`, scatter the points instead of laying them in a
        // row. With `count` 8, point 1 gets u = 7/7 and v = 3/7, which for the second boss is
        // about (1.6, 2.57). A count sharing a factor with 7 or 3 repeats columns or rows: at 7,
        // every u is 0. The divisor falls back to 1 so that a single point does not divide by
        // zero.
        const float u = float((i * 7) % count) / float(count > 1 ? count - 1 : 1);
        const float v = float((i * 3) % count) / float(count > 1 ? count - 1 : 1);
        f.Points.push_back(point(boss.world(), prefix + std::to_string(i), {low.x + span.x * u, low.y + span.y * v, 0}));
    }
    // Must equal the number of points pushed above.
    f.pointsIndexMax = count;
    return f;
}

// The first boss's kind of gun: a twin volley from either side, `spread` out, and now and then a
// heavy shot from the middle, every `every` seconds.
void twinAndHeavyGun(Entity& boss, const Effects& fx, const std::string& prefix, float spread, float every) {
    BossOneShooting& gun = boss.add<BossOneShooting>();
    // The prefix goes into every bullet and gun name, which keeps the two bosses' parts apart.
    gun.bulletTemplate = enemyBullet(fx, prefix + "Bullet", 4.0f, 0.26f, true);
    gun.bulletTemplateTwo = enemyBullet(fx, prefix + "HeavyBullet", 3.0f, 0.45f, true);
    gun.firePoint = gunPoint(boss, prefix + "Gun", {-spread, -0.4f, 0});
    gun.firePointTwo = gunPoint(boss, prefix + "GunTwo", {spread, -0.4f, 0});
    gun.firePointThree = gunPoint(boss, prefix + "GunThree", {0, -0.75f, 0});
    gun.shootSpeed = every;
    gun.shootParticle = fx.muzzle;
}

}  // namespace

RushBoss standInBossTwo(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake) {
    const RushBoss b = body(world, "rushBossTwo", 0.9f, 200.0f, fx, blast, cameraShake, {0.2f, 0.45f, 0.5f, 1},
                            {2.6f, 1.2f});
    // The grid runs from x = -1.6 to 1.6 and from y = 1.8 to 3.6.
    BossOneMovement& move = flight<BossOneMovement>(*b.entity, "rushTwoPoint", 8, {-1.6f, 1.8f}, {3.2f, 1.8f});
    move.moveSpeedMin = 1;
    move.moveSpeedMax = 3;
    twinAndHeavyGun(*b.entity, fx, "rushTwo", 0.9f, 1.3f);
    return b;
}

RushBoss standInBossThree(World& world, const Effects& fx, const TemplateRef& blast, CameraShake& cameraShake) {
    const RushBoss b = body(world, "rushBossThree", 0.8f, 180.0f, fx, blast, cameraShake, {0.35f, 0.3f, 0.6f, 1},
                            vec2(1.8f));
    // Replaces the height of 3 that `body` sets; the turret offsets below count from here, so the
    // swaying one starts at y = 1.9.
    b.entity->transform.setPosition({0, 3.3f, 0});
    twinAndHeavyGun(*b.entity, fx, "rushThree", 0.6f, 1.2f);
    // Armoured turrets, which shots cannot pierce: one sways before the core, one travels a flank.
    auto turret = [&](const std::string& name, vec3 local) -> Entity& {
        // A child of the boss, so it is carried along with it. The entity is returned for the
        // caller to add the one movement component that differs between the two turrets.
        Entity& t = child(*b.entity, name, local);
        t.setTag("BossThreeTourete");
        t.add<CircleCollider2D>(0.35f, true);
        t.add<BossThreeTourette>();
        look(t, Visual::Shape::Box, {0.6f, 0.6f, 0.65f, 1}, vec2(0.6f), 10);
        laserGun(t, fx, enemyBullet(fx, name + "Shot", 3.5f, 0.22f, true), {0, -0.35f, 0}, 2.0f);
        return t;
    };
    turret("rushThreeSway", {0, -1.4f, 0}).add<MoveBossThreeTourette>();
    BossThreeShootTourete& travel = turret("rushThreeFlank", {-1.8f, -0.6f, 0}).add<BossThreeShootTourete>();
    // These are world positions, not offsets from the boss. The flank turret starts at (-1.8,
    // 2.7), just above the top waypoint, so moving the boss's start means moving these too.
    travel.waypoint1 = point(world, "rushThreeFlankTop", {-1.8f, 2.6f, 0});
    travel.waypoint2 = point(world, "rushThreeFlankLow", {-1.8f, 0.4f, 0});
    return b;
}

}  // namespace iw::kit
