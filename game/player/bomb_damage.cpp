#include "game/player/bomb_damage.h"

#include "engine/physics/rigidbody2d.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/presentation/hit_flash.h"

namespace iw {

void BombDamage::onCreate() { myRigidbody = get<Rigidbody2D>(); }

void BombDamage::frameTick() {
    lifetime -= deltaTime();
    if (lifetime <= 0.0f) destroy(entity());
    transform().translate({0.0f, speed * deltaTime(), 0.0f});
}

// The blast is not used up: each enemy it passes through is hit once, when the overlap begins.
void BombDamage::onContact(Entity& other) {
    // Enemies and asteroids lose health directly; their own frame tick handles the death.
    // The hit flashes white like any other, though it skips TakeDamage.
    if (other.compareTag("Enemy")) {
        Handle<EnemyHealth>(other.get<EnemyHealth>())->health -= damage;
        FlashHit(other);
    }
    if (other.compareTag("BossOne")) Handle<BossOneHealth>(other.get<BossOneHealth>())->TakeDamage(bossDamage);
    if (other.compareTag("AsteroidBig")) {
        Handle<BigAsteroidHealth>(other.get<BigAsteroidHealth>())->health -= damage;
        FlashHit(other);
    }
}

}  // namespace iw
