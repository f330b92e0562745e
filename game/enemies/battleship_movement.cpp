/*
 * Turns the ship about z toward a point, limited to rotationSpeed degrees per second.
 */
#include "game/enemies/battleship_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace iw {

void BattleshipMovement::turnToward(glm::vec3 point) {
    glm::vec3 direction = point - transform().position();
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : glm::vec3(0.0f);
    const glm::quat wanted = rotationZ(glm::degrees(std::atan2(direction.y, direction.x)));
    const glm::quat current = transform().rotation();
    // Nearly equal rotations snap, which keeps the division below away from an angle of 0; abs is
    // needed because q and -q are the same rotation.
    if (std::abs(glm::dot(current, wanted)) > 0.999999f) {
        transform().setRotation(wanted);
        return;
    }
    const float allowed = rotationSpeed * deltaTime();
    // With 90 degrees left and 3 allowed, the fraction is 1/30; the cap at 1 prevents overshoot.
    transform().setRotation(slerp(current, wanted, std::min(1.0f, allowed / angleBetween(current, wanted))));
}

}  // namespace iw
