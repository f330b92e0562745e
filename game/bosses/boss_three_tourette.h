#pragma once
// An armoured turret of the third boss on contact: hurts the player, is pushed off by the
// player's shield for a while, and smashes ordinary enemies and big asteroids in its way.
// (Shots that touch a turret react to its tag "BossThreeTourete" themselves.)

#include "engine/core/component.h"

namespace iw {

class CircleCollider2D;

class BossThreeTourette final : public Component {
public:
    static constexpr float shieldPushOffTime = 1.6f;   // seconds without contacts after touching the shield
    static constexpr int smashDamage = 101;            // health an enemy or big asteroid loses on touching it

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    Sequence pushedOff();   // collider back on after shieldPushOffTime

    Handle<CircleCollider2D> circleCollider;   // the turret's own trigger, found at creation
};

}  // namespace iw
