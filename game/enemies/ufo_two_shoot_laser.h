#pragma once
// Countdown gun of the laser UFO: one beam at `firePoint` at creation (whatever the gate) and on
// every countdown; gated on `firePoint`. The beam carries LaserFollowUFO, which keeps it on the muzzle.

#include "game/enemies/countdown_gun.h"

namespace iw {

class UFOTwoShootLaser final : public CountdownGun {
public:
    TemplateRef bulletTemplate;   // the beam
    Handle<Entity> firePoint;     // the muzzle; also the gate point

    static constexpr float bulletLifetime = 2.0f;   // seconds before a beam is removed

private:
    const Entity& gatePoint() const override { return *firePoint; }
    void volley() override;
    void armed() override { volley(); }

    Handle<Entity> bulletGO;   // the beam created last
};

}  // namespace iw
