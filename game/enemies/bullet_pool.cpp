#include "game/enemies/bullet_pool.h"

namespace iw {

Handle<BulletPool> BulletPool::bulletPoolInstanse;

// The list exists from construction, so an emitter asking before the pool's first tick is served.
void BulletPool::onCreate() { bulletPoolInstanse = this; }

Entity* BulletPool::GetBullet() {
    for (const Handle<Entity>& bullet : bullets)
        if (bullet && !bullet->activeSelf()) return bullet.get();
    if (!notEnoughBulletsInPool) return nullptr;
    if (!pooledBullet) throw MissingReference("BulletPool.pooledBullet");
    Entity& bullet = spawn(*pooledBullet, glm::vec3(0.0f));
    bullet.setActive(false);
    bullets.emplace_back(bullet);
    return &bullet;
}

}  // namespace iw
