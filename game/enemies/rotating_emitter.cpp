#include "game/enemies/rotating_emitter.h"

#include <cmath>

#include "game/enemies/bullet_pool.h"
#include "game/enemies/round_bullet.h"

namespace iw {

RotatingEmitter::RotatingEmitter(float setAngle, float fireRate, float turn)
    : setAngle(setAngle), fireRate(fireRate), turn(turn) {
    defineOperation("Fire", [this] { Fire(); });
}

// A disabled emitter gets here only when first enabled, so it starts firing then.
void RotatingEmitter::onCreate() { invokeRepeating("Fire", 0.0f, fireRate); }

// Switched off in the build that created it (a controller created after it, in the same build): the
// scene means it to start firing only when enabled, whatever order the components were created in,
// so its repeating fire waits (its opening shot, fired as it was created, has gone). Later, a
// disable leaves the repeating fire alone, as for any repeating call.
void RotatingEmitter::onStart() { settled = true; }

void RotatingEmitter::onDisable() {
    if (settled) return;
    cancelInvoke("Fire");
    holding = true;
}

void RotatingEmitter::onEnable() {
    if (!holding) return;
    holding = false;
    invokeRepeating("Fire", 0.0f, fireRate);
}

void RotatingEmitter::Fire() {
    constexpr float pi = 3.1415927f;
    const float a = angle * pi / 180.0f;
    const glm::vec3 from = transform().position();
    const glm::vec3 aim{from.x + std::sin(a), from.y + std::cos(a), 0.0f};
    // The aim point lies at z = 0, so an emitter off that plane sprays a little shorter in x and y.
    const glm::vec3 offset = aim - from;
    const float length = glm::length(offset);
    const glm::vec3 direction = length > 0.00001f ? offset / length : glm::vec3(0.0f);

    // A pool that may not grow has nothing while every bullet is in flight: that shot is skipped,
    // and the spray turns on as if it had been fired.
    if (Entity* bullet = BulletPool::bulletPoolInstanse->GetBullet()) {
        bullet->transform.setPositionAndRotation(from, transform().rotation());
        bullet->setActive(true);
        Handle<RoundBullet>(bullet->get<RoundBullet>())->moveDirection = glm::vec2(direction);
    }
    angle += turn * setAngle;
}

}  // namespace iw
