#pragma once
// Countdown gun with one barrel: one straight shot at `firePoint`, gated on `firePoint`.

#include "game/enemies/countdown_gun.h"

namespace iw {

class EnemyLaser final : public CountdownGun {
public:
    TemplateRef bulletTemplate;   // the shot
    Handle<Entity> firePoint;     // where the shot starts and which way it points; also the gate point

    static constexpr float bulletLifetime = 3.0f;   // seconds before a shot is removed

private:
    const Entity& gatePoint() const override { return *firePoint; }
    void volley() override;
};

}  // namespace iw
