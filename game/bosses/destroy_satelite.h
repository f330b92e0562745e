#pragma once
// On each satellite: removes it once the boss's health has run out, even after the boss is gone.

#include "engine/core/component.h"

namespace iw {

class BossOneHealth;
struct BossHealthRecord;

class DestroySatelite final : public Component {
public:
    Handle<BossOneHealth> bossHealth;   // the boss this satellite belongs to

private:
    void onCreate() override;
    void frameTick() override;

    Shared<const BossHealthRecord> record;   // the boss's health, readable after the boss is gone
};

}  // namespace iw
