/*
 * Makes a template for the diving fighter: the common enemy body and hull, a canopy, a mover that
 * is given the hold point, and a laser gun.
 */
#include "content/kit/fighter_two.h"

#include "content/kit/enemies.h"
#include "content/kit/widgets.h"
#include "engine/render/visual.h"
#include "game/enemies/space_fighter_two_movement.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

TemplateRef fighterTwo(const std::string& name, const Effects& fx, const PickUps& drops, const Shots& shots,
                       vec2 hold) {
    // `hold` is copied into the lambda because the parameter ends with this call, whereas `fx`,
    // `drops` and `shots` are references and must outlive the template.
    return makeTemplate(name, [&fx, &drops, &shots, hold](Entity& root) {
        enemyBody(root, 4, 0.36f, fx, drops);
        Entity& model = hull(root, {0.2f, 0.78f, 0.72f, 1}, {0.62f, 0.78f}, "enemy_fighter_two");
        Entity& canopy = child(model, "canopy", {0, -0.08f, 0});
        look(canopy, Visual::Shape::Circle, {0.9f, 0.95f, 0.85f, 1}, vec2(0.14f), 10, "canopy_pale");
        SpaceFighterTwoMovement& flight = root.add<SpaceFighterTwoMovement>();
        flight._MovementSpeed = 3.5f;
        flight.xPos = hold.x;
        flight.yPos = hold.y;
        flight.timeToWait = 1.8f;
        flight.newMoveSpeed = 4.5f;
        laserGun(root, fx, shots.laser, {0, -0.45f, 0}, 1.1f);
    });
}

}  // namespace iw::kit
