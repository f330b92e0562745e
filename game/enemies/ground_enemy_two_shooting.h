#pragma once
// Countdown gun with six barrels, template n at fire point n; gated on `firePoint`.

#include "game/enemies/countdown_gun.h"

namespace iw {

class GroundEnemyTwoShooting final : public CountdownGun {
public:
    TemplateRef bulletTemplate;        // shot of barrel one
    TemplateRef bulletTemplateTwo;     // shot of barrel two
    TemplateRef bulletTemplateThree;   // shot of barrel three
    TemplateRef bulletTemplateFour;    // shot of barrel four
    TemplateRef bulletTemplateFive;    // shot of barrel five
    TemplateRef bulletTemplateSix;     // shot of barrel six
    Handle<Entity> firePoint;          // barrel one; also the gate point
    Handle<Entity> firePointTwo;       // barrel two
    Handle<Entity> firePointThree;     // barrel three
    Handle<Entity> firePointFour;      // barrel four
    Handle<Entity> firePointFive;      // barrel five
    Handle<Entity> firePointSix;       // barrel six

    static constexpr float bulletLifetime = 3.0f;   // seconds before a shot is removed

private:
    const Entity& gatePoint() const override { return *firePoint; }
    void volley() override;
};

}  // namespace iw
