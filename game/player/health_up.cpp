/*
 * Gives the ship that took the pick-up one heart through its HealthManager.
 */
#include "game/player/health_up.h"

#include "game/player/health_manager.h"

namespace iw {

void HealthUp::Apply(Entity& ship) {
    Handle<HealthManager>(ship.get<HealthManager>())->IncreaseHealth(1);
}

}  // namespace iw
