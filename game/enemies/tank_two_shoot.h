#pragma once
// Countdown gun with two barrels firing the same shot together; gated on the gun's own entity.

#include "game/enemies/countdown_gun.h"

namespace iw {

class TankTwoShoot final : public CountdownGun {
public:
    TemplateRef bulletTemplate;    // the shot of both barrels
    Handle<Entity> firePoint;      // first barrel
    Handle<Entity> firePointTwo;   // second barrel

    static constexpr float bulletLifetime = 3.0f;   // seconds before a shot is removed

private:
    const Entity& gatePoint() const override { return entity(); }
    void volley() override;
};

}  // namespace iw
