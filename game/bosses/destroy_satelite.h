#pragma once
// On each satellite: removes it once the boss's health has run out, even after the boss is gone.

#include "engine/core/component.h"
#include "game/bosses/boss_one_health.h"

namespace iw {

class DestroySatelite final : public Component {
public:
    BossHealthRef bossHealth;           // the boss this satellite belongs to

private:
    void frameTick() override;
};

}  // namespace iw
