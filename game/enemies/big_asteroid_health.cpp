#include "game/enemies/big_asteroid_health.h"

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

void BigAsteroidHealth::BreakApart() {
    const glm::vec3 centre = transform().position();
    for (const TemplateRef& pieceTemplate : smallerAsteroids) {
        const glm::vec2 offset = random().insideUnitCircle() * explosionRadius;
        const glm::vec3 at{centre.x + offset.x, centre.y + offset.y, centre.z};
        if (!pieceTemplate) {
            // The draws happen even for an unassigned slot, so the pieces after it fly the same way.
            random().range(0.0f, 360.0f);
            random().range(-5.0f, 5.0f);
            continue;
        }

        // Created before its turn and spin are drawn: whatever the piece draws as it is created
        // comes first, so a seed gives the same run as the break-up is described.
        Entity& piece = spawn(*pieceTemplate, at);
        const glm::vec3 away = at - centre;
        const float length = glm::length(away);
        const glm::vec2 direction = length > 0.00001f ? glm::vec2(away) / length : glm::vec2(0.0f);
        Rigidbody2D* body = piece.get<Rigidbody2D>();
        if (body) body->addForce(direction * explosionForce, ForceMode::Impulse);
        piece.transform.setRotation(rotationZ(random().range(0.0f, 360.0f)));
        // A force applied once, not an impulse, so the spin stays small.
        const float torque = random().range(-5.0f, 5.0f);
        if (body) body->addTorque(torque, ForceMode::Force);
    }
}

}  // namespace iw
