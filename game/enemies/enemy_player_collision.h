#pragma once
// An enemy that rams the player hurts the player and itself; it dies, if it does, in its own
// health's next frame tick, with the usual reward.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class EnemyPlayerCollision final : public Component {
public:
    TemplateRef impactParticle;   // effect spawned at the enemy at the ramming
    TemplateRef shockParticle;    // second effect spawned right after it

    static constexpr int selfDamage = 30;   // hit points the ramming enemy loses

private:
    void onContact(Entity& other) override;
};

}  // namespace iw
