/*
 * Assembles the player ship in code: one tagged root entity carries the collider and the control
 * components, and child entities carry the drawing, fire points and effects. Components are added
 * first and kept as references, then the children are created and handed to them. Some parts are
 * shared: the gun holds the roll component, and gun and bomb both fire from the nose point. The
 * caller gets pointers to the pieces it may still need to wire.
 */
#include "content/kit/ship.h"

#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "game/player/barrel_rool.h"
#include "game/player/bomb.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/player/olayer_start_position.h"
#include "game/player/player_fire_controller.h"
#include "game/player/player_movement.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

Ship buildShip(World& world, const std::shared_ptr<Effects>& fx, const TemplateRef& shot, const TemplateRef& missile,
               const TemplateRef& blast, CameraShake& cameraShake) {
    Entity& ship = world.createEntity("ship");
    ship.setTag("Player");
    ship.add<CircleCollider2D>(0.3f, false);
    ship.add<SpriteAnimator>();
    HealthManager& health = ship.add<HealthManager>();
    PlayerMovement& movement = ship.add<PlayerMovement>();
    NewPlayerMovement& sideMovement = ship.add<NewPlayerMovement>();
    sideMovement.setEnabled(false);   // free roam until a scheme is chosen
    BarrelRool& roll = ship.add<BarrelRool>();
    ship.add<OlayerStartPosition>().player = ship;
    PlayerFireController& gun = ship.add<PlayerFireController>();
    Bomb& bomb = ship.add<Bomb>();

    Entity& model = child(ship, "model");
    look(model, Visual::Shape::Triangle, kShipColor, {0.7f, 0.9f}, 10, "ship");
    Entity& wings = child(model, "wings", {0, -0.18f, 0});
    look(wings, Visual::Shape::Box, kShipColor * vec4(0.6f, 0.7f, 0.8f, 1.0f), {0.95f, 0.16f}, 9,
         "ship_wings");
    Entity& cockpit = child(model, "cockpit", {0, 0.05f, 0});
    look(cockpit, Visual::Shape::Circle, {0.1f, 0.2f, 0.35f, 1}, vec2(0.16f), 11, "ship_cockpit");
    // Both movement schemes are handed the model, not the root. Wings and cockpit are its children
    // and turn with it, while the fire points, thrust and shadow hang on the ship and are
    // unaffected by a tilt of the model.
    movement.cubeTransform = model;
    sideMovement.rb = model;
    Entity& thrust = child(ship, "thrust", {0, -0.55f, 0});
    // Half a turn makes the flame's triangle point the opposite way to the hull's.
    thrust.transform.setLocalRotation(euler(0, 0, 180));
    look(thrust, Visual::Shape::Triangle, {1.0f, 0.6f, 0.1f, 0.9f}, {0.25f, 0.3f}, 8, "ship_thrust");
    engineExhaust(thrust);
    roll.thurst = thrust;
    Entity& shadow = child(ship, "shadow", {0.35f, -0.4f, 0});
    look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.55f, 0.7f}, 3, "ship_shadow");

    Entity& nose = child(ship, "firePoint", {0, 0.5f, 0});
    Entity& leftGun = child(ship, "firePointTwo", {-0.3f, 0.2f, 0});
    Entity& rightGun = child(ship, "firePointThree", {0.3f, 0.2f, 0});
    gun.firePoint = nose;
    gun.firePointTwo = leftGun;
    gun.firePointThree = rightGun;
    gun.regularFire = shot;
    gun.missile = missile;
    gun.impactParticle = fx->muzzle;
    gun.firstShootPowerUp = 1;
    gun.barrelRool = roll;

    Entity& respawnGlow = child(ship, "respawnParticle");
    look(respawnGlow, Visual::Shape::Circle, {0.5f, 0.9f, 1.0f, 0.3f}, vec2(1.3f), 7, "ship_respawn_glow");
    Entity& smoke = child(ship, "smoke", {0, -0.3f, 0});
    lastHeartSmoke(smoke);

    // Starting and maximum health match, so the ship begins with full health.
    health.currentHealth = 3;
    health.minHealth = 0;
    health.maxHealth = 3;
    health.impactParticle = fx->bigExplosion;
    health.impactParticleTwo = fx->hit;
    health.respawnParticleTwo = fx->respawn;
    health.fullHeart = kFullHeart;
    health.emptyHeart = kEmptyHeart;
    health.respawnParticle = respawnGlow;
    health.smoke = smoke;
    health.player = ship;
    health.playerObj = ship;
    health.testProperties = shake(0.35f, 1.0f, 0.4f);
    health.testPropertiesTwo = shake(0.18f, 0.4f, 0.2f);
    health.cameraShake = cameraShake;

    bomb.firePoint = nose;
    bomb.regularBomb = blast;
    bomb.fireWait = 1.5f;
    bomb.testProperties = shake(0.25f, 0.6f, 0.3f);
    for (int i = 0; i < 3; ++i) {
        // The local name ring hides the kit's ring function, hence the kit:: prefix on the calls
        // below. The sizes come out as 1.0, 1.5 and 2.0 for i of 0, 1 and 2, with only the middle
        // one gold.
        Entity& ring = child(ship, "bombParticle" + std::to_string(i));
        if (i == 1)
            kit::ring(ring, "ring_bomb_gold", {1.0f, 0.82f, 0.38f, 1}, vec2(1.5f), 13);
        else
            kit::ring(ring, "ring_bomb_orange", {1.0f, 0.54f, 0.13f, 1}, vec2(1.0f + 0.5f * float(i)), 13);
        (i == 0 ? bomb.bombParticleOne : i == 1 ? bomb.bombParticleTwo : bomb.bombParticleThree) = ring;
    }
    // These are plain pointers that own nothing, so they must not be used once the ship is
    // destroyed.
    return Ship{&ship, &health, &sideMovement, &gun, &bomb, &shadow};
}

}  // namespace iw::kit
