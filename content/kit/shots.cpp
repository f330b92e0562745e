/*
 * Turns numbers and effects into projectile templates, and places the fire points that launch
 * them. A template function returns a recipe at once; its builder runs later on the root entity of
 * a new copy, adding collider, behaviour and drawing there. Shots gathers the enemy templates so
 * that gun builders can pick one per barrel. The builders hold the effects by reference, so the
 * Effects object has to outlive the templates.
 */
#include "content/kit/shots.h"

#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/enemies/destroy_groundenemy_bullet.h"
#include "game/enemies/destroyed_by_shield.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/enemy_laser.h"
#include "game/enemies/enemy_missile.h"
#include "game/enemies/enemy_out_of_bounds.h"
#include "game/enemies/ground_enemy_bullet.h"
#include "game/enemies/round_bullet.h"
#include "game/player/laser_controller.h"
#include "game/player/player_boolet_out_of_bounds.h"
#include "game/player/player_missile.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;

TemplateRef playerShot(const Effects& fx) {
    // The effects are read when a copy is built, not here, so one assigned after this call still
    // reaches later shots.
    return makeTemplate("shot", [&fx](Entity& root) {
        root.setTag("PlayerBullet");
        root.add<Rigidbody2D>();
        root.add<CircleCollider2D>(0.12f, true);
        LaserController& laser = root.add<LaserController>();
        laser.speed = 11.0f;
        laser.damage = 1;
        laser.lifetime = 1.2f;
        laser.impactParticle = fx.spark;
        root.add<PlayerBooletOutOfBounds>();
        look(root, Visual::Shape::Box, {1.0f, 0.95f, 0.35f, 1.0f}, {0.08f, 0.36f}, 15, "shot_player");
    });
}

TemplateRef playerMissile(const Effects& fx) {
    return makeTemplate("missile", [&fx](Entity& root) {
        Rigidbody2D& body = root.add<Rigidbody2D>();
        root.add<CircleCollider2D>(0.15f, true);
        PlayerMissile& m = root.add<PlayerMissile>();
        m.rb = body;
        m.speed = 4.5f;
        m.damage = 3;
        m.bossDamage = 3;
        m.lifetime = 3.0f;
        m.impactParticle = fx.explosion;
        // shadowedMissile finds this child by its name; under another name the shadow would get no
        // follower, without any error.
        Entity& shadow = child(root, "missileShadow", {0.15f, -0.2f, 0.0f});
        look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.14f, 0.3f}, 4, "missile_shadow");
        m.missileShadow = shadow;
        look(root, Visual::Shape::Triangle, {1.0f, 0.5f, 0.9f, 1.0f}, {0.16f, 0.36f}, 15, "missile_player");
    });
}

TemplateRef enemyBullet(const Effects& fx, const std::string& name, float speed, float size, bool outOfBounds) {
    // The numbers are captured by value because the parameters are gone by the time a copy is
    // built.
    return makeTemplate(name, [&fx, speed, size, outOfBounds](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(size * 0.5f, true);
        EnemyBullet& b = root.add<EnemyBullet>();
        b.speed = speed;
        b.impactParticle = fx.spark;
        b.shockParticle = fx.hit;
        root.add<DestroyedByShield>();
        if (outOfBounds) root.add<EnemyOutOfBounds>();
        look(root, Visual::Shape::Circle, {1.0f, 0.3f, 0.45f, 1.0f}, vec2(size), 20, "bullet_enemy");
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.9f, 0.9f, 1.0f}, vec2(size * 0.45f), 21,
             "bullet_enemy_core");
    });
}

// The enemies' projectiles, one template per kind of shot.
Shots shots(const Effects& fx) {
    // Both lasers are the same straight bullet; the heavy one is larger and slower, 3.5 against
    // 4.5.
    Shots s;
    s.laser = enemyBullet(fx, "enemyLaser", 4.5f, 0.2f, true);
    s.heavyLaser = enemyBullet(fx, "enemyHeavyLaser", 3.5f, 0.3f, true);
    // The ground turret's bullet aims itself once at the ship and flies on its body.
    s.aimed = makeTemplate("groundBullet", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        // A kinematic body moves by its velocity alone, so gravity and pushes from other bodies do
        // not bend the flight.
        root.add<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(0.12f, true);
        GroundEnemyBullet& flight = root.add<GroundEnemyBullet>();
        flight.force = 3.6f;
        flight.lifetime = 3.5f;
        DestroyGroundenemyBullet& hit = root.add<DestroyGroundenemyBullet>();
        hit.impactParticle = fx.spark;
        hit.shockParticle = fx.hit;
        root.add<DestroyedByShield>();
        look(root, Visual::Shape::Circle, {1.0f, 0.6f, 0.1f, 1.0f}, vec2(0.24f), 20, "bullet_aimed");
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.95f, 0.7f, 1.0f}, vec2(0.1f), 21, "bullet_aimed_core");
    });
    // Pooled: never removed, only put back, so nothing here may destroy it.
    s.round = makeTemplate("roundBullet", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(0.12f, true);
        // The shield and out-of-bounds components of the straight bullets are left out for that
        // reason: a removal would take the bullet from the pool for good.
        RoundBullet& b = root.add<RoundBullet>();
        b.impactParticle = fx.spark;
        b.shockParticle = fx.hit;
        look(root, Visual::Shape::Circle, {0.85f, 0.35f, 1.0f, 1.0f}, vec2(0.24f), 20, "bullet_round");
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.85f, 1.0f, 1.0f}, vec2(0.1f), 21, "bullet_round_core");
    });
    s.missile = makeTemplate("enemyMissile", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(0.14f, true);
        EnemyMissile& m = root.add<EnemyMissile>();
        m.rb = body;
        m.speed = 2.4f;
        m.rotateSpeed = 70.0f;
        m.lifetime = 2.8f;
        m.impactParticle = fx.explosion;
        m.shockParticle = fx.hit;
        Entity& shadow = child(root, "missileShadow", {0.15f, -0.2f, 0.0f});
        look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.14f, 0.3f}, 4, "missile_shadow");
        m.missileShadow = shadow;
        look(root, Visual::Shape::Triangle, {1.0f, 0.3f, 0.2f, 1.0f}, {0.18f, 0.4f}, 19, "missile_enemy");
        Entity& flame = child(root, "flame", {0, -0.25f, 0});
        // The half turn points the flame backwards, away from the missile's nose.
        flame.transform.setLocalRotation(euler(0, 0, 180));
        look(flame, Visual::Shape::Triangle, {1.0f, 0.8f, 0.2f, 0.9f}, {0.12f, 0.18f}, 18, "missile_flame");
    });
    // The magnet bomb's explosion: a short blast that costs a heart to a ship inside it.
    s.magnetBlast = makeTemplate("magnetBlast", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(0.8f, true);
        EnemyBullet& blast = root.add<EnemyBullet>();
        // Speed 0 lets the blast reuse the bullet component while staying where it was made.
        blast.speed = 0.0f;
        blast.shockParticle = fx.hit;
        look(root, Visual::Shape::Circle, {1.0f, 0.25f, 0.2f, 0.7f}, vec2(1.6f), 30, "blast_magnet");
        // Effect removes the whole entity after 0.45 seconds, which also ends its hit area. It
        // scales only the drawing: the width grows from 1.6 towards 2.08 while the collider keeps
        // its 0.8 radius.
        Effect& fade = root.add<Effect>();
        fade.lifetime = 0.45f;
        fade.growth = 1.3f;
    });
    return s;
}

// A fire point: shots fly along its up axis, so 0 degrees points down the screen.
Entity& gunPoint(Entity& parent, const std::string& name, vec3 local, float degreesOffDown) {
    Entity& p = child(parent, name, local);
    // Positive angles lean to the right of the screen: 10 becomes 190 degrees, and up turned by
    // that is about (0.17, -0.98).
    p.transform.setLocalRotation(euler(0, 0, 180.0f + degreesOffDown));
    return p;
}

void laserGun(Entity& root, const Effects& fx, const TemplateRef& bullet, vec3 at, float every) {
    EnemyLaser& gun = root.add<EnemyLaser>();
    gun.bulletTemplate = bullet;
    // The point is a child of the root and takes the default angle, so shots leave along the
    // root's own down direction and turn with it.
    gun.firePoint = gunPoint(root, "firePoint", at);
    gun.shootSpeed = every;
    gun.shootParticle = fx.muzzle;
}

}  // namespace iw::kit
