#include "game/enemies/eye_look_at.h"

#include "engine/physics/rigidbody2d.h"

namespace iw {

void EyeLookAt::frameTick() {
    // Without a player the body keeps whatever turn rate it had.
    Entity* player = findTagged("Player");
    if (!player) return;
    target = player;
    glm::vec2 dir = glm::vec2(player->transform.position() - rb->entity().transform.position());
    const float length = glm::length(dir);
    dir = length > 0.00001f ? dir / length : glm::vec2(0.0f);
    const glm::vec3 u = transform().up();
    // rotateSpeed times the sine of the angle off the player: nothing when facing it or dead away.
    rb->setAngularVelocity(-rotateSpeed * (dir.x * u.y - dir.y * u.x));
}

}  // namespace iw
