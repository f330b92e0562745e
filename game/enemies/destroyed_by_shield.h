#pragma once
// What the shield (and the bomb blast) does to whatever carries this: enemies and big asteroids
// lose hit points, bosses take damage, enemy projectiles are removed.

#include "engine/core/component.h"

namespace iw {

class DestroyedByShield final : public Component {
public:
    static constexpr int shieldDamage = 101;       // hit points an enemy or big asteroid loses
    static constexpr int bossShieldDamage = 5;     // damage a boss takes

private:
    void onContact(Entity& other) override;
};

}  // namespace iw
