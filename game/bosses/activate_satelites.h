#pragma once
// Brings in the boss's two satellites, once each, when its health falls to 100 and to 60.

#include "engine/core/component.h"
#include "game/bosses/boss_one_health.h"

namespace iw {


class ActivateSatelites final : public Component {
public:
    Handle<Entity> sateliteOne;          // joins at health 100 or below
    Handle<Entity> sateliteTwo;          // joins at health 60 or below
    BossHealthRef bossHealth;            // the boss whose health is watched
    bool initiateSateliteOne = false;    // set once sateliteOne has been switched on
    bool initiateSateliteTwo = false;    // set once sateliteTwo has been switched on

    static constexpr float sateliteOneHealth = 100.0f;
    static constexpr float sateliteTwoHealth = 60.0f;

private:
    void onCreate() override;
    void frameTick() override;

};

}  // namespace iw
