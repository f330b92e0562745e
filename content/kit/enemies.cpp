/*
 * Assembles the ordinary enemies from shared parts. `enemyBody` gives a root entity its collider,
 * hit points, drops and ramming, `hull` and `rotorHull` draw the aircraft, and the template
 * lambdas add the movers and guns that tell one kind from another. The lambdas hold `fx`, `drops`
 * and `shots` by reference, so those must outlive the templates. The small asteroid has to be made
 * before the big one, which takes a copy of its template. `tank` builds its entity straight into a
 * group and returns no template.
 */
#include "content/kit/enemies.h"

#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/enemies/circular_fire_controler.h"
#include "game/enemies/circular_fire_patern.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/destroyed_by_shield.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_out_of_bounds.h"
#include "game/enemies/enemy_player_collision.h"
#include "game/enemies/f16_movement.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/enemies/magnete_bomb_movement.h"
#include "game/enemies/small_h_elicopter_movement.h"
#include "game/enemies/space_fighter_movement.h"
#include "game/presentation/bg_scroll.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// falling off the bottom and the shield's reaction; the hull looks the way `hull` draws it.
void enemyBody(Entity& root, int health, float radius, const Effects& fx, const PickUps& drops) {
    root.setTag("Enemy");
    // `radius` does two jobs: it sizes the trigger circle and, from 0.5 up, selects the larger
    // death blast. The helicopter at 0.4 gets the small one and the big helicopter at 0.6 the
    // large one, so moving a radius across 0.5 also changes how the enemy explodes.
    root.add<CircleCollider2D>(radius, true);
    EnemyHealth& h = root.add<EnemyHealth>();
    h.health = health;
    // A gunship, battleship or harbour gun goes up in a larger blast than a fighter.
    h.impactParticle = radius >= 0.5f ? fx.largeExplosion : fx.explosion;
    h.healthUp = drops.heart;
    h.shotUp = drops.shot;
    h.bombUp = drops.bomb;
    h.starUp = drops.star;
    EnemyPlayerCollision& ram = root.add<EnemyPlayerCollision>();
    ram.impactParticle = fx.explosion;
    ram.shockParticle = fx.hit;
    root.add<EnemyOutOfBounds>();
    root.add<DestroyedByShield>();
}

// A hull pointing down the screen: a model child (which movers bank) with the drawn parts below it.
Entity& hull(Entity& root, vec4 color, vec2 size, const std::string& spriteId) {
    Entity& model = child(root, "model");
    Entity& body = child(model, "body");
    // The half turn sits on `body` and not on `model`, so the model's own rotation starts at zero
    // and stays free for a mover to bank.
    body.transform.setLocalRotation(euler(0, 0, 180));
    look(body, Visual::Shape::Triangle, color, size, 9, spriteId);
    // Because `body` is upside down, a negative y here lands above the centre on screen. For the
    // diver's 0.6 by 0.7 hull the wing sits 0.07 up and measures 0.78 by 0.154, so it sticks out
    // 0.09 on either side.
    Entity& wing = child(body, "wing", {0, -size.y * 0.1f, 0});
    look(wing, Visual::Shape::Box, color * vec4(0.7f, 0.7f, 0.7f, 1.0f), {size.x * 1.3f, size.y * 0.22f}, 8,
         spriteId + "_wing");
    return model;
}

// A helicopter's hull: a round model child with its rotor blade across it.
Entity& rotorHull(Entity& root, vec4 color, float diameter, vec2 rotorSize, const std::string& spriteId) {
    Entity& model = child(root, "model");
    look(model, Visual::Shape::Circle, color, vec2(diameter), 9, spriteId);
    Entity& rotor = child(model, "rotor");
    look(rotor, Visual::Shape::Box, {0.85f, 0.9f, 0.85f, 0.8f}, rotorSize, 10, spriteId + "_rotor");
    return model;
}

Enemies enemies(const Effects& fx, const PickUps& drops, const Shots& shots) {
    Enemies e;
    e.diver = makeTemplate("diver", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 3, 0.35f, fx, drops);
        Entity& model = hull(root, {0.95f, 0.35f, 0.25f, 1}, {0.6f, 0.7f}, "enemy_diver");
        EnemyMovement& m = root.add<EnemyMovement>();
        m.currentState = EnemyMovement::states::straight;
        m.speed = 2.2f;
        m.tiltAngle = 20.0f;
        // `rb` is given the drawn model, not the Rigidbody2D added above, so the tilt banks the
        // picture and not the root that carries the collider.
        m.rb = model;
    });
    e.weaver = makeTemplate("weaver", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 2, 0.32f, fx, drops);
        Entity& model = hull(root, {1.0f, 0.75f, 0.2f, 1}, {0.55f, 0.6f}, "enemy_weaver");
        EnemyMovement& m = root.add<EnemyMovement>();
        m.currentState = EnemyMovement::states::wavy;
        m.amplitude = 1.6f;
        m.period = 1.1f;
        m.yChange = 0.05f;
        m.tiltAngle = 25.0f;
        m.rb = model;
    });
    e.f16 = makeTemplate("f16", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 4, 0.38f, fx, drops);
        hull(root, {0.6f, 0.65f, 0.75f, 1}, {0.6f, 0.85f}, "enemy_f16");
        root.add<F16Movement>();
        laserGun(root, fx, shots.laser, {0, -0.45f, 0}, 1.7f);
    });
    e.spaceFighter = makeTemplate("spaceFighter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 3, 0.36f, fx, drops);
        hull(root, {0.75f, 0.35f, 1.0f, 1}, {0.65f, 0.6f}, "enemy_space_fighter");
        root.add<SpaceFighterMovement>();
        // A fan of three.
        EnemyLaserThreeway& gun = root.add<EnemyLaserThreeway>();
        gun.bulletTemplate = gun.bulletTemplateTwo = gun.bulletTemplateThree = shots.laser;
        gun.firePoint = gunPoint(root, "firePoint", {0, -0.4f, 0});
        // A gun point at angle 0 fires down the screen, so the side barrels turn outwards: -22
        // degrees on the left point gives a direction of about (-0.37, -0.93), and 22 on the right
        // mirrors it. Offset and angle need the same sign, or the outer shots would cross.
        gun.firePointTwo = gunPoint(root, "firePointTwo", {-0.2f, -0.3f, 0}, -22.0f);
        gun.firePointThree = gunPoint(root, "firePointThree", {0.2f, -0.3f, 0}, 22.0f);
        gun.shootSpeed = 2.6f;
        gun.shootParticle = fx.muzzle;
    });
    e.helicopter = makeTemplate("helicopter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 6, 0.4f, fx, drops);
        rotorHull(root, {0.35f, 0.6f, 0.3f, 1}, 0.6f, {1.1f, 0.08f}, "enemy_helicopter");
        root.add<SmallHElicopterMovement>().timeToFlyAway = 12.0f;
        laserGun(root, fx, shots.laser, {0, -0.4f, 0}, 2.3f);
    });
    e.bigHelicopter = makeTemplate("bigHelicopter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 14, 0.6f, fx, drops);
        rotorHull(root, {0.25f, 0.45f, 0.25f, 1}, 1.0f, {1.8f, 0.1f}, "enemy_big_helicopter");
        root.add<BigHelivcopterMovement>();
        // A homing missile from its belly.
        laserGun(root, fx, shots.missile, {0, -0.65f, 0}, 3.6f);
    });
    // Two rings of round bullets: the outer ring sprays slowly; once it is shot away the core
    // spins a faster spiral.
    e.ringShip = makeTemplate("ringShip", [&fx, &drops](Entity& root) {
        enemyBody(root, 20, 0.75f, fx, drops);
        Entity& shadow = child(root, "ringShadow", {0.3f, -0.35f, 0});
        look(shadow, Visual::Shape::Circle, {0, 0, 0, 0.3f}, vec2(1.5f), 5, "shadow_round").flashes = false;
        Entity& ring = child(root, "outerRing");
        // The local variable `ring` hides the function of that name, so the call has to be
        // qualified with `kit::`.
        kit::ring(ring, "ring_ring_ship", {0.75f, 0.44f, 1.0f, 1}, vec2(1.5f), 9);
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {0.55f, 0.25f, 0.75f, 1}, vec2(0.7f), 10, "enemy_ring_ship_core");
        Entity& eye = child(core, "eye");
        look(eye, Visual::Shape::Circle, {1.0f, 0.85f, 1.0f, 1}, vec2(0.25f), 11, "enemy_ring_ship_eye");
        root.add<BigHelivcopterMovement>()._MovementSpeed = 1.2f;
        // `enemyBody` has already added the EnemyHealth, so `get` finds it; this line must stay
        // after that call. The first pattern and the controller share the one handle and so watch
        // the same hit points.
        Handle<EnemyHealth> health(*root.get<EnemyHealth>());
        CircularFirePatern& one = root.add<CircularFirePatern>();
        one.enemyHealth = health;
        one.setAngle = 37.0f;
        one.fireRate = 0.55f;
        CircularFirePaternTwo& two = root.add<CircularFirePaternTwo>();
        two.setAngle = 29.0f;
        two.fireRate = 0.45f;
        two.setEnabled(false);   // joins in once the outer ring is gone
        CircularFireControler& rings = root.add<CircularFireControler>();
        rings.enemyHealth = health;
        rings.outerCircle = ring;
        rings.circularOne = one;
        rings.circularTwo = two;
        rings.shadowOne = shadow;
        // Goes with the 20 hit points passed to `enemyBody`: the controller holds both the health
        // and this figure, so change the two together.
        rings.firstRingDestroyed = 11;
    });
    e.magnetBomb = makeTemplate("magnetBomb", [&fx, &drops, &shots](Entity& root) {
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        enemyBody(root, 2, 0.3f, fx, drops);
        look(root, Visual::Shape::Circle, {0.3f, 0.3f, 0.35f, 1}, vec2(0.55f), 9, "enemy_magnet_bomb");
        Entity& idle = child(root, "redCircle");
        ring(idle, "ring_magnet_idle", {1.0f, 0.38f, 0.38f, 1}, vec2(0.75f), 10);
        Entity& armed = child(root, "redCircleTwo");
        ring(armed, "ring_magnet_armed", {1.0f, 0.06f, 0.06f, 1}, vec2(1.1f), 10);
        MagneteBombMovement& m = root.add<MagneteBombMovement>();
        // Here `rb` does take the physics body, unlike EnemyMovement's `rb`, which is handed a
        // drawn model.
        m.rb = body;
        m.normalSpeed = 1.4f;
        m.speed = 1.6f;
        m.redCircle = idle;
        m.redCircleTwo = armed;
        // The bomb holds two blasts: `enemyBody` gave its health the ordinary explosion, and the
        // mover gets this one, which comes from `shots` and not from `fx`.
        m.impactParticle = shots.magnetBlast;
    });
    // Pieces of a big asteroid: they fly apart on their own bodies and leave by any edge.
    e.smallAsteroid = makeTemplate("smallAsteroid", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 2, 0.28f, fx, drops);
        // `enemyBody` already covers falling off the bottom; this one is for pieces thrown towards
        // the other edges.
        root.add<LeaveScreen>();
        look(root, Visual::Shape::Circle, {0.5f, 0.42f, 0.36f, 1}, vec2(0.55f), 9, "asteroid_small");
        Entity& crater = child(root, "crater", {0.08f, 0.06f, 0});
        look(crater, Visual::Shape::Circle, {0.38f, 0.32f, 0.28f, 1}, vec2(0.2f), 10, "asteroid_crater");
    });
    // `e` is a local of this function, so the small asteroid's template is copied into the capture
    // while `fx` and `drops` stay references. It must be set before this line, or the copy would
    // be empty.
    e.bigAsteroid = makeTemplate("bigAsteroid", [&fx, &drops, small = e.smallAsteroid](Entity& root) {
        // The big asteroid does not go through `enemyBody`: it has its own tag, and
        // BigAsteroidHealth in place of EnemyHealth, so the drops and other common settings are
        // repeated here. A change to the shared enemy parts reaches it only if it is made here as
        // well.
        root.setTag("AsteroidBig");
        root.add<CircleCollider2D>(0.75f, true);
        BigAsteroidHealth& h = root.add<BigAsteroidHealth>();
        h.health = 10;
        h.impactParticle = fx.largeExplosion;
        h.healthUp = drops.heart;
        h.shotUp = drops.shot;
        h.bombUp = drops.bomb;
        h.starUp = drops.star;
        h.smallerAsteroids = {small, small, small};
        h.explosionForce = 1.6f;
        h.explosionRadius = 0.6f;
        root.add<BGScroll>().scrollSpeed = 1.1f;
        root.add<EnemyOutOfBounds>();
        root.add<DestroyedByShield>();
        look(root, Visual::Shape::Circle, {0.48f, 0.4f, 0.34f, 1}, vec2(1.5f), 9, "asteroid_big");
        Entity& crater = child(root, "crater", {-0.25f, 0.2f, 0});
        look(crater, Visual::Shape::Circle, {0.36f, 0.3f, 0.26f, 1}, vec2(0.45f), 10, "asteroid_crater");
        Entity& craterTwo = child(root, "craterTwo", {0.3f, -0.25f, 0});
        look(craterTwo, Visual::Shape::Circle, {0.36f, 0.3f, 0.26f, 1}, vec2(0.3f), 10, "asteroid_crater");
    });
    return e;
}

// A dormant ground tank of the layout; an armed one turns its turret on the ship and fires aimed bullets.
void tank(Entity& group, const std::string& name, vec3 localPosition, const Effects& fx, const PickUps& drops,
          const TemplateRef& aimedBullet, float every) {
    Entity& t = child(group, name, localPosition);
    // A null `aimedBullet` means an unarmed tank: it gets 4 hit points instead of 6, returns
    // before the gun is added and ignores `every`.
    enemyBody(t, aimedBullet ? 6 : 4, 0.4f, fx, drops);
    look(t, Visual::Shape::Box, {0.45f, 0.42f, 0.3f, 1}, {0.7f, 0.7f}, 6, "tank_hull");
    Entity& turret = child(t, "turret");
    look(turret, Visual::Shape::Circle, {0.3f, 0.28f, 0.2f, 1}, vec2(0.4f), 7, "tank_turret");
    Entity& barrel = child(turret, "barrel", {0, -0.3f, 0});
    look(barrel, Visual::Shape::Box, {0.2f, 0.2f, 0.15f, 1}, {0.1f, 0.4f}, 7, "tank_barrel");
    if (!aimedBullet) return;
    // An armed tank's turret shows red, so the player sees which of a pair will fire.
    Visual& armed = *turret.get<Visual>();
    armed.color = {0.55f, 0.2f, 0.15f, 1};
    armed.sprite = "tank_turret_armed";
    // The barrel is centred 0.3 down and is 0.4 long, so it runs from 0.1 to 0.5 and this point is
    // its tip. Barrel, muzzle and gun all belong to the turret, so aiming turns them together
    // while the hull stays still.
    Entity& muzzle = child(turret, "bulletPos", {0, -0.5f, 0});
    GroundEnemyShooting& gun = turret.add<GroundEnemyShooting>();
    gun.bullet = aimedBullet;
    gun.bulletPos = muzzle;
    gun.timerCount = every;
    gun.rotationModifier = -90.0f;   // the barrel points along the turret's -y
    gun.shootParticle = fx.muzzle;
}

}  // namespace iw::kit
