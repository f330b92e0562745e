#pragma once
// Moves the mission's layout (pre-placed enemies and pick-ups) down the screen until the boss
// approach begins.

#include "engine/core/component.h"

namespace iw {

class BossTrigger;

class PowerAndEnemyScrolling final : public Component {
public:
    float scrollSpeed = 1.0f;           // units per second along the entity's own -y; the ship's health sets it every frame
    Handle<Entity> bossTriggerObject;   // the entity carrying the mission's BossTrigger

private:
    void onCreate() override;
    void frameTick() override;

    Handle<BossTrigger> bossTrigger;   // found on bossTriggerObject at creation
};

}  // namespace iw
