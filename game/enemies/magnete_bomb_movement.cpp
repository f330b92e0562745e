#include "game/enemies/magnete_bomb_movement.h"

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "game/services/audio_manager.h"

namespace iw {

void MagneteBombMovement::onCreate() {
    audioManager = sceneAudioManager(world());
    redCircleTwo->setActive(false);
    redCircle->setActive(true);
}

// Deactivation ends the fuse with the bomb's other sequences; the next tick in range lights a new one.
void MagneteBombMovement::onDisable() {
    if (!entity().activeInHierarchy()) arming = false;
}

void MagneteBombMovement::frameTick() {
    if (Entity* player = findTagged("Player")) {
        target = player;
        const glm::vec3 here = transform().position();
        const glm::vec3 there = player->transform.position();
        distance = glm::distance(glm::vec2(here), glm::vec2(there));
        if (distance <= armingDistance) {
            redCircleTwo->setActive(true);
            redCircle->setActive(false);
            // Every tick in range would light a fuse of the same length; the first one lit always
            // burns down first and its explosion ends the rest, so one fuse is lit and kept.
            if (!arming) {
                arming = true;
                start(arm());
            }
            // The lunge; the drift velocity the body already has is left as it is.
            const glm::vec2 step = moveTowards(glm::vec2(here), glm::vec2(there), speed * deltaTime());
            transform().setPosition({step, 0.0f});
            return;
        }
    }
    transform().setRotation(rotationZ(180.0f));
    rb->setVelocity(glm::vec2(transform().up()) * normalSpeed);
}

Sequence MagneteBombMovement::arm() {
    co_await wait(fuseTime);
    if (audioManager) audioManager->Play("EnemyExplode");
    if (impactParticle) spawn(*impactParticle, transform().position());
    destroy(entity());
}

}  // namespace iw
