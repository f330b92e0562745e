#include "game/enemies/big_asteroid_health.h"

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

void BigAsteroidHealth::BreakApart() {
    const glm::vec3 centre = transform().position();
    for (const TemplateRef& pieceTemplate : smallerAsteroids) {
        // The draws happen even for an unassigned slot, so the pieces after it fly the same way.
        const glm::vec2 offset = random().insideUnitCircle() * explosionRadius;
        const glm::vec3 at{centre.x + offset.x, centre.y + offset.y, centre.z};
        const float angle = random().range(0.0f, 360.0f);
        const float torque = random().range(-5.0f, 5.0f);
        if (!pieceTemplate) continue;

        Entity& piece = spawn(*pieceTemplate, at);
        const glm::vec3 away = at - centre;
        const float length = glm::length(away);
        const glm::vec2 direction = length > 0.00001f ? glm::vec2(away) / length : glm::vec2(0.0f);
        Rigidbody2D* body = piece.get<Rigidbody2D>();
        if (body) body->addForce(direction * explosionForce, ForceMode::Impulse);
        piece.transform.setRotation(rotationZ(angle));
        // A force applied once, not an impulse, so the spin stays small.
        if (body) body->addTorque(torque, ForceMode::Force);
    }
}

}  // namespace iw
