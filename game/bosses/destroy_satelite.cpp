#include "game/bosses/destroy_satelite.h"

#include "game/bosses/boss_one_health.h"

namespace iw {

void DestroySatelite::onCreate() {
    record = bossHealth->record();
}

void DestroySatelite::frameTick() {
    // A creation hook that could not reach the boss tries again here, through the checked handle.
    if (!record) record = bossHealth->record();
    if (record->health <= 0.0f) destroy(entity());
}

}  // namespace iw
