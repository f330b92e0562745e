#pragma once
// Countdown gun with three barrels, each with its own shot template; gated on `firePoint`.

#include "game/enemies/countdown_gun.h"

namespace iw {

class EnemyLaserThreeway final : public CountdownGun {
public:
    TemplateRef bulletTemplate;        // shot of the first barrel
    TemplateRef bulletTemplateTwo;     // shot of the second barrel
    TemplateRef bulletTemplateThree;   // shot of the third barrel
    Handle<Entity> firePoint;          // first barrel; also the gate point
    Handle<Entity> firePointTwo;       // second barrel
    Handle<Entity> firePointThree;     // third barrel

    static constexpr float bulletLifetime = 3.0f;   // seconds before a shot is removed

private:
    const Entity& gatePoint() const override { return *firePoint; }
    void volley() override;
};

}  // namespace iw
