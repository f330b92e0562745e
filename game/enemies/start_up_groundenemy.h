#pragma once
// A zone that wakes a dormant ground enemy when the player flies over it, then re-arms after 20 s.

#include "engine/core/component.h"

namespace iw {

class StartUpGroundenemy final : public Component {
public:
    bool triggerGroundEnemy = false;      // the zone has fired (nothing reads it)
    Handle<Entity> groundEnemyOne;        // the dormant ground enemy, kept inactive until the zone fires
    bool activate = false;                // true while the zone is armed

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    Sequence rearm();
};

}  // namespace iw
