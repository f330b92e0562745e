#pragma once
// One link of a boss-rush chain: watches one boss and, two seconds after it dies, switches on the
// next boss of the chain. The next boss is kept inactive from the link's creation until then, so
// its health fills only when it enters. A chain of N bosses uses N - 1 links, all on an entity
// that stays active for the whole scene.
//
// The link members (BossRushTwo .. BossRushFive, BossRushHealth, BossRushSix) share this class.

#include "engine/core/component.h"
#include "game/bosses/boss_one_health.h"

namespace iw {

class BossRushLink : public Component {
public:
    static constexpr float bringOnDelay = 2.0f;   // seconds of game time from a death to the next boss

    Handle<Entity> bossTwo;          // the next boss of the chain (scene); inactive until its turn
    BossHealthRef bossOne;           // health of the boss this link watches (scene)
    bool oneBossGone = false;        // true once this link has seen the watched boss die; never back

protected:
    BossRushLink() = default;

    void onCreate() override;
    void frameTick() override;
    // Runs in the tick that first sees the watched boss dead, after the bring-on has started.
    virtual void bossGone() {}

private:
    Sequence BringOnNextBoss();
};

}  // namespace iw
