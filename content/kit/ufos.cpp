/*
 * Builds three UFO templates that share one way of drawing the hull and differ in the movement and
 * gun components put on the root. disc() draws the hull, dome and lights from a size and two
 * colours. beam() makes the laser saucer's projectile, which hangs from a muzzle instead of
 * flying. ufos() creates the beam and the egg's laying effect as locals, and the builders keep
 * copies of those references.
 */
#include "content/kit/ufos.h"

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/enemies/destroyed_by_shield.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/laser_follow_ufo.h"
#include "game/enemies/ufo_egg_enemy.h"
#include "game/enemies/ufo_follow_player_on_x.h"
#include "game/enemies/ufo_two_movement.h"
#include "game/enemies/ufo_two_shoot_laser.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

namespace {

// A disc with a dome and a row of lights: what every UFO looks like, in its own colours (the
// sprites `spriteId`, `spriteId`_dome and `spriteId`_light).
void disc(Entity& root, vec4 hullColor, vec4 lightColor, vec2 size, const std::string& spriteId) {
    // The dome lies one layer behind the hull, so only its upper part shows. For the 0.8 by 0.36
    // saucer it is centred at 0.108 and 0.252 high, which puts its top at 0.234, above the hull's
    // edge at 0.18.
    Entity& dome = child(root, "dome", {0, size.y * 0.3f, 0});
    look(dome, Visual::Shape::Circle, {0.55f, 0.9f, 1.0f, 0.85f}, {size.x * 0.45f, size.y * 0.7f}, 8,
         spriteId + "_dome");
    look(root, Visual::Shape::Circle, hullColor, size, 9, spriteId);
    for (int i = 0; i < 3; ++i) {
        // Spaces the lights evenly about the centre, at -0.28, 0 and 0.28 of the width: -0.224, 0
        // and 0.224 on a hull 0.8 wide.
        Entity& light = child(root, "light" + std::to_string(i), {size.x * (-0.28f + 0.28f * float(i)), -0.02f, 0});
        look(light, Visual::Shape::Circle, lightColor, vec2(size.y * 0.22f), 10, spriteId + "_light");
    }
}

// The laser saucer's beam: a column hanging under its muzzle for two seconds. It does not fly;
// LaserFollowUFO keeps it on the muzzle, and touching the ship costs a heart and spends the beam.
TemplateRef beam(const Effects& fx) {
    // The builder can use this without capturing it because it is a compile-time constant whose
    // value alone is read.
    constexpr float kLength = 4.4f;
    return makeTemplate("ufoBeam", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        BoxCollider2D& box = root.add<BoxCollider2D>(vec2(0.2f, kLength), true);
        // Half the length down, so the beam's origin is its top end and the box reaches from 0 to
        // -4.4. The glow and core below use the same offset and length; change them together, or
        // the drawn beam and the area that hits will differ.
        box.setOffset({0, -kLength * 0.5f});
        EnemyBullet& b = root.add<EnemyBullet>();
        b.speed = 0.0f;
        b.impactParticle = fx.spark;
        b.shockParticle = fx.hit;
        root.add<DestroyedByShield>();
        root.add<LaserFollowUFO>();
        Entity& glow = child(root, "beamGlow", {0, -kLength * 0.5f, 0});
        look(glow, Visual::Shape::Box, {1.0f, 0.25f, 0.7f, 0.85f}, {0.2f, kLength}, 20, "beam_glow");
        Entity& core = child(root, "beamCore", {0, -kLength * 0.5f, 0});
        look(core, Visual::Shape::Box, {1.0f, 0.9f, 1.0f, 1.0f}, {0.07f, kLength}, 21, "beam_core");
    });
}

}  // namespace

Ufos ufos(const Effects& fx, const PickUps& drops, const Shots& shots) {
    Ufos u;
    u.saucer = makeTemplate("ufoSaucer", [&fx, &drops, &shots](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 4, 0.38f, fx, drops);
        disc(root, {0.62f, 0.68f, 0.78f, 1}, {0.3f, 1.0f, 1.0f, 1}, {0.8f, 0.36f}, "ufo_saucer");
        root.add<UfoFollowPlayerOnX>().moveSpeedY = 0.8f;
        laserGun(root, fx, shots.laser, {0, -0.3f, 0}, 1.8f);
    });
    // Made outside the builder and captured by value, so laser saucers built from this template
    // share one beam template.
    const TemplateRef laserBeam = beam(fx);
    u.laserSaucer = makeTemplate("laserSaucer", [&fx, &drops, laserBeam](Entity& root) {
        enemyBody(root, 9, 0.48f, fx, drops);
        disc(root, {0.45f, 0.36f, 0.6f, 1}, {1.0f, 0.35f, 0.8f, 1}, {1.1f, 0.46f}, "ufo_laser_saucer");
        UFOTwoMovement& hops = root.add<UFOTwoMovement>();
        hops.minY = 0.0f;
        hops.timesToMove = 6;
        Entity& muzzle = child(root, "laserMuzzle", {0, -0.25f, 0});
        // The muzzle is reached in two ways: the gun holds it as firePoint, and the beam looks it
        // up by this tag. Moving either to another entity would part the beam from the place it is
        // fired at.
        muzzle.setTag("LaserFollow");
        UFOTwoShootLaser& gun = root.add<UFOTwoShootLaser>();
        gun.bulletTemplate = laserBeam;
        gun.firePoint = muzzle;
        gun.shootSpeed = 3.4f;
        gun.shootParticle = fx.muzzle;
    });
    const TemplateRef laid = effect("eggLaid", {0.3f, 1.0f, 0.9f, 0.8f}, 0.9f, 0.5f, 2.2f);
    u.egg = makeTemplate("ufoEgg", [&fx, &drops, &shots, laid](Entity& root) {
        enemyBody(root, 3, 0.32f, fx, drops);
        disc(root, {0.35f, 0.55f, 0.5f, 1}, {0.6f, 1.0f, 0.5f, 1}, {0.6f, 0.42f}, "ufo_egg");
        Entity& flame = child(root, "thrust", {0, 0.32f, 0});
        // Layer 7 puts the flame behind both dome and hull. The same entity is handed to the egg
        // component below as its thrust.
        look(flame, Visual::Shape::Triangle, {0.4f, 0.9f, 1.0f, 0.9f}, {0.18f, 0.26f}, 7, "flame_cyan");
        UFOEggEnemy& egg = root.add<UFOEggEnemy>();
        egg.bulletTemplate = shots.laser;
        egg.firePoint = gunPoint(root, "eggMuzzle", {0, -0.3f, 0});
        egg.shootParticle = fx.muzzle;
        egg.eggLaydParticle = laid;
        egg.destructionMoveSpeed = 1.6f;
        egg.moveThurstParticle = flame;
    });
    return u;
}

}  // namespace iw::kit
