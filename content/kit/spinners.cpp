/*
 * Builds the template of a falling mine that turns as a whole, so its three fixed barrels sweep
 * round with it. The builder gives the root its body, gun, spin and drift, then hangs the arms,
 * barrels and hub on it. No aiming code is involved: each barrel keeps its angle to the root, and
 * the root's rotation decides where a shot goes.
 */
#include "content/kit/spinners.h"

#include <array>
#include <cmath>
#include <string>

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/enemy_movement.h"
#include "game/presentation/child_rotation.h"
#include "game/presentation/random_spin.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;

TemplateRef spinner(const Effects& fx, const PickUps& drops, const Shots& shots) {
    return makeTemplate("spinner", [&fx, &drops, &shots](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 6, 0.42f, fx, drops);
        look(root, Visual::Shape::Circle, {0.3f, 0.34f, 0.42f, 1}, vec2(0.62f), 9, "spinner_body");
        EnemyLaserThreeway& gun = root.add<EnemyLaserThreeway>();
        gun.bulletTemplate = gun.bulletTemplateTwo = gun.bulletTemplateThree = shots.laser;
        const std::array<Handle<Entity> EnemyLaserThreeway::*, 3> barrels{
            {&EnemyLaserThreeway::firePoint, &EnemyLaserThreeway::firePointTwo, &EnemyLaserThreeway::firePointThree}};
        for (int i = 0; i < 3; ++i) {
            // The arms stand 120 degrees apart, at 60, 180 and 300. Turning local -y by the angle
            // gives (sin, -cos), so 60 points to about (0.87, -0.5) and 180 straight up.
            const float degrees = 60.0f + 120.0f * float(i);
            const float radians = glm::radians(degrees);
            const vec3 out{std::sin(radians), -std::cos(radians), 0};
            Entity& arm = child(root, "arm" + std::to_string(i), out * 0.32f);
            arm.transform.setLocalRotation(euler(0, 0, degrees));
            look(arm, Visual::Shape::Box, {0.2f, 0.85f, 0.95f, 1}, {0.16f, 0.5f}, 8, "spinner_arm");
            // The member pointers let one loop fill three separately named fields. The barrel sits
            // just past the arm's tip: an arm 0.5 long centred at 0.32 ends at 0.57.
            gun.*barrels[std::size_t(i)] = gunPoint(root, "barrel" + std::to_string(i), out * 0.62f, degrees);
        }
        gun.shootSpeed = 2.2f;
        gun.shootParticle = fx.muzzle;
        Entity& hub = child(root, "hub");
        look(hub, Visual::Shape::Circle, {0.15f, 0.2f, 0.3f, 1}, vec2(0.3f), 10, "spinner_hub");
        hub.add<ChildRotation>();
        Entity& shine = child(hub, "shine", {-0.06f, 0.06f, 0});
        look(shine, Visual::Shape::Circle, {0.8f, 1.0f, 1.0f, 0.9f}, vec2(0.08f), 11, "glint");

        RandomSpin& spin = root.add<RandomSpin>();
        spin.minRotationSpeed = 110.0f;
        spin.maxRotationSpeed = -110.0f;
        EnemyMovement& drift = root.add<EnemyMovement>();
        drift.currentState = EnemyMovement::states::straight;
        drift.speed = 1.1f;
        drift.rb = child(root, "model");
    });
}

}  // namespace iw::kit
