#pragma once
// Hides the player's ground shadow for good once the boss approach shows its panel.

#include "engine/core/component.h"

namespace iw {

class BossTrigger;

class ShadowController final : public Component {
public:
    Handle<Entity> playerShadow;   // the ship's shadow entity

private:
    void onCreate() override;
    void frameTick() override;

    Handle<BossTrigger> bossTrigger;   // found on the entity tagged "BossTrigger"
};

}  // namespace iw
