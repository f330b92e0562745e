#include "game/enemies/ground_enemy_shooting.h"

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

void GroundEnemyShooting::onCreate() { player = findTagged("Player"); }

void GroundEnemyShooting::frameTick() {
    // Turns toward the ship found at creation for as long as it exists, even while it is switched off.
    if (player) {
        const glm::vec3 d = player->transform.position() - transform().position();
        const float angle = glm::degrees(std::atan2(d.y, d.x));
        const glm::quat wanted = rotationZ(angle - rotationModifier);
        transform().setRotation(slerp(transform().rotation(), wanted, std::min(1.0f, deltaTime() * rotateSpeed)));
    }

    // Counts only while an active ship is in the scene.
    if (!findTagged("Player") || transform().position().y <= fireGate) return;
    timer += deltaTime();
    if (timer <= timerCount) return;
    timer = 0.0f;
    if (!bullet) throw MissingReference("GroundEnemyShooting.bullet");
    const glm::vec3 at = bulletPos->transform.position();
    spawn(*bullet, at);
    if (shootParticle) spawn(*shootParticle, at);
}

}  // namespace iw
