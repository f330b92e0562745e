/*
 * Handles each contact by the other entity's tag; touching the shield turns off the collider found
 * in onCreate, and a sequence started there turns it back on.
 */
#include "game/bosses/boss_three_tourette.h"

#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/enemy_health.h"
#include "game/player/health_manager.h"

namespace iw {

void BossThreeTourette::onCreate() {
    circleCollider = get<CircleCollider2D>();
    // Enabled explicitly, so a turret whose collider was left off still gets contacts.
    circleCollider->setEnabled(true);
}

void BossThreeTourette::onContact(Entity& other) {
    if (other.compareTag("Player")) {
        Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
    } else if (other.compareTag("Shield")) {
        // Without its collider the turret has no contacts at all: shots pass through it meanwhile.
        circleCollider->setEnabled(false);
        start(pushedOff());
    } else if (other.compareTag("Enemy")) {
        Handle<EnemyHealth>(other.get<EnemyHealth>())->health -= smashDamage;
    } else if (other.compareTag("AsteroidBig")) {
        Handle<BigAsteroidHealth>(other.get<BigAsteroidHealth>())->health -= smashDamage;
    }
}

// The wait suspends only this sequence, so the contact handler returns at once.
Sequence BossThreeTourette::pushedOff() {
    co_await wait(shieldPushOffTime);
    circleCollider->setEnabled(true);
}

}  // namespace iw
