#pragma once
// Countdown gun with two barrels that take turns, `firePoint` first; gated on the gun's own entity.

#include "game/enemies/countdown_gun.h"

namespace iw {

class BattleshipShoot final : public CountdownGun {
public:
    TemplateRef bulletTemplate;    // the shot of both barrels
    Handle<Entity> firePoint;      // first barrel
    Handle<Entity> firePointTwo;   // second barrel
    bool nowShooting = true;       // which barrel is next: true = firePoint; set true at creation

    static constexpr float bulletLifetime = 3.0f;   // seconds before a shot is removed

private:
    const Entity& gatePoint() const override { return entity(); }
    void volley() override;
    void armed() override { nowShooting = true; }
};

}  // namespace iw
