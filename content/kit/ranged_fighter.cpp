#include "content/kit/ranged_fighter.h"

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/render/trail.h"
#include "engine/render/visual.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/enemies/ranged_enemy_movement.h"
#include "game/presentation/x_axis_trail.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

TemplateRef rangedFighter(const Effects& fx, const PickUps& drops, const Shots& shots, RangedFighterTuning tuning) {
    return makeTemplate("gunPlatform", [&fx, &drops, &shots, tuning](Entity& root) {
        enemyBody(root, tuning.health, 0.42f, fx, drops);
        hull(root, {0.56f, 0.59f, 0.64f, 1}, {0.9f, 0.75f}, "enemy_gun_platform");
        Entity& stripe = child(root, "warningStripe", {0, 0.12f, 0});
        look(stripe, Visual::Shape::Box, {0.9f, 0.16f, 0.12f, 1}, {0.5f, 0.1f}, 10, "stripe_warning");

        // Flames: a side flame pushes the hull the other way, the centre one idles behind it, the
        // downward one burns while it leaves.
        auto flame = [&root](const char* name, vec3 local, float degrees, vec2 size) -> Entity& {
            Entity& f = child(root, name, local);
            f.transform.setLocalRotation(euler(0, 0, degrees));
            look(f, Visual::Shape::Triangle, {1.0f, 0.55f, 0.12f, 0.9f}, size, 8, "flame_orange");
            return f;
        };
        RangedEnemyMovement& move = root.add<RangedEnemyMovement>();
        move._MovementSpeed = tuning.speed;
        move.timeToFlyAway = tuning.hoverTime;
        move.exhaustLeft = flame("exhaustLeft", {-0.55f, 0.05f, 0}, 90.0f, {0.16f, 0.22f});
        move.exhaustRight = flame("exhaustRight", {0.55f, 0.05f, 0}, -90.0f, {0.16f, 0.22f});
        move.exhaustCenter = flame("exhaustCenter", {0, 0.45f, 0}, 0.0f, {0.2f, 0.26f});
        move.exhaustCenterDown = flame("exhaustCenterDown", {0, 0.5f, 0}, 0.0f, {0.26f, 0.4f});

        // The turret turns on the ship; the barrel points along the turret's -y.
        Entity& turret = child(root, "turret", {0, -0.1f, 0});
        look(turret, Visual::Shape::Circle, {0.34f, 0.36f, 0.4f, 1}, vec2(0.34f), 11, "turret_steel");
        Entity& barrel = child(turret, "barrel", {0, -0.22f, 0});
        look(barrel, Visual::Shape::Box, {0.2f, 0.2f, 0.22f, 1}, {0.09f, 0.3f}, 11, "barrel_steel");
        GroundEnemyShooting& gun = turret.add<GroundEnemyShooting>();
        gun.bullet = shots.aimed;
        gun.bulletPos = child(turret, "bulletPos", {0, -0.4f, 0});
        gun.timerCount = tuning.shotEvery;
        gun.rotationModifier = -90.0f;
        gun.shootParticle = fx.muzzle;

        // The tether: every stored point sits on the spine at the platform's height, so the strip
        // runs from the spine out to the platform.
        Entity& tether = child(root, "tether");
        Trail& trail = tether.add<Trail>();
        trail.time = 0.3f;
        trail.width = 0.05f;
        trail.color = {1.0f, 0.3f, 0.2f, 0.6f};
        tether.add<XAxisTrail>();
    });
}

}  // namespace iw::kit
