#pragma once
// The boss's timed gun: a twin volley, or one time in five a single heavy shot, fired only while
// the gun is on screen (fire point above y = -3).

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class BossOneShooting final : public Component {
public:
    TemplateRef bulletTemplate;      // bullet of the twin volley
    TemplateRef bulletTemplateTwo;   // bullet of the heavy shot
    Handle<Entity> firePoint;        // first muzzle of the twin volley; its height gates the gun
    Handle<Entity> firePointTwo;     // second muzzle of the twin volley
    Handle<Entity> firePointThree;   // muzzle of the heavy shot
    float shootSpeed = 0.0f;         // seconds between shots (scene)
    float shootSpeedTime = 0.0f;     // countdown to the next shot, seconds
    int randomNb = 0;                // draw 0..9 picking the next shot: 3 and 7 are heavy
    float destructionTime = 3.0f;    // not read: volley bullets always last 3 s
    TemplateRef shootParticle;       // muzzle flash spawned with every bullet

    static constexpr float fireLine = -3.0f;     // the gun fires only while firePoint's y is above this
    static constexpr float volleyLifetime = 3.0f;  // seconds a twin-volley bullet lives

    // Twin volley from firePoint and firePointTwo.
    void Shoot();
    // Heavy shot from firePointThree.
    void ShootTwo();

private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
