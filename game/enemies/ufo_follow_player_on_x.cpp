/*
 * Sets the body's velocity every tick, from the sideways gap when a player is found, else along
 * its own axis.
 */
#include "game/enemies/ufo_follow_player_on_x.h"

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

void UfoFollowPlayerOnX::onCreate() { rb = get<Rigidbody2D>(); }

void UfoFollowPlayerOnX::frameTick() {
    if (Entity* player = findTagged("Player")) {
        playerTransform = player;
        const float c = clamp01(xFollowDelay);
        const float dx = (player->transform.position().x - transform().position().x) * c;
        // With the defaults, a gap of 2 gives (0.3, -0.7), hence a velocity of about (4.7, -0.64).
        glm::vec2 d{dx, -moveSpeedY};
        const float length = glm::length(d);
        d = length > 0.00001f ? d / length : glm::vec2(0.0f);
        rb->setVelocity({d.x * moveSpeedX, d.y * moveSpeedY});
    } else {
        rb->setVelocity(glm::vec2(transform().up()) * -moveSpeedY);
    }
    if (transform().position().y < lowLine) moveSpeedY = fastDescent;
}

}  // namespace iw
