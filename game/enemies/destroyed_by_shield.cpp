/*
 * Reacts to a contact by the other entity's tag first and then by its own tag, which decides which
 * health component is looked up.
 */
#include "game/enemies/destroyed_by_shield.h"

#include "engine/core/world.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"

namespace iw {

void DestroyedByShield::onContact(Entity& other) {
    Entity& self = entity();
    // The tests are independent; more than one may apply.
    if (other.compareTag("Shield")) {
        // Lowers health directly, so TakeDamage's flash is skipped; at 0 or below, the enemy's
        // next frame tick handles the death.
        if (self.compareTag("Enemy")) Handle<EnemyHealth>(get<EnemyHealth>())->health -= shieldDamage;
        if (self.compareTag("EnemyBullet")) destroy(self);
        if (self.compareTag("BossOne")) Handle<BossOneHealth>(get<BossOneHealth>())->TakeDamage(bossShieldDamage);
        if (self.compareTag("AsteroidBig"))
            Handle<BigAsteroidHealth>(get<BigAsteroidHealth>())->health -= shieldDamage;
    }
    if (other.compareTag("Bomb") && self.compareTag("EnemyBullet")) destroy(self);
}

}  // namespace iw
