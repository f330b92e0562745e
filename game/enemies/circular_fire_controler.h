#pragma once
// The two-ring enemy's switch: once its health is below `firstRingDestroyed` the outer ring and
// its shadow go, the hit area shrinks from 0.75 to 0.35 and the second emitter joins in.

#include "engine/core/component.h"

namespace iw {

class CircleCollider2D;
class CircularFirePatern;
class CircularFirePaternTwo;
class EnemyHealth;

class CircularFireControler final : public Component {
public:
    Handle<EnemyHealth> enemyHealth;             // the enemy's health
    Handle<Entity> outerCircle;                  // the outer ring's artwork
    Handle<CircularFirePatern> circularOne;      // the first emitter; not used here
    Handle<CircularFirePaternTwo> circularTwo;   // the second emitter, kept disabled until the ring is gone
    int firstRingDestroyed = 13;                 // the ring is gone once health is below this
    Handle<Entity> shadowOne;                    // the outer ring's shadow

    static constexpr float ringRadius = 0.75f;   // hit-area radius with the outer ring
    static constexpr float coreRadius = 0.35f;   // hit-area radius without it

private:
    void onCreate() override;
    void frameTick() override;

    Handle<CircleCollider2D> hitArea;   // the circular hit area on the controller's entity
};

}  // namespace iw
