#pragma once
// The ship's automatic main gun: a volley every 0.15 s in the pattern of the shot level, and from
// level 5 on a homing missile every 2 s. Holds fire during a dodge roll.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class BarrelRool;

class PlayerFireController final : public Component {
public:
    Handle<Entity> firePoint;       // nose of the ship: centre shots, diagonal shots and missiles
    Handle<Entity> firePointTwo;    // first wing gun of the twin shot
    Handle<Entity> firePointThree;  // second wing gun of the twin shot
    TemplateRef regularFire;        // the shot
    float fireWait = 0.15f;         // seconds between volleys; every volley sets it back to 0.15
    float missileWait = 2.0f;       // missile period, seconds; set to 2 at each missile
    float missileWaitSeconds = 0.0f;  // seconds left until a missile may launch
    TemplateRef missile;            // the homing missile
    TemplateRef impactParticle;     // muzzle flash
    int firstShootPowerUp = 1;      // shot level at the start of a mission
    int shootPowerUp = 1;           // current shot level; 4 and above fire the same pattern
    Handle<BarrelRool> barrelRool;  // the ship's roll; no volley while it rolls

    static constexpr float kVolleyPeriod = 0.15f;
    static constexpr float kMissilePeriod = 2.0f;
    static constexpr int kMissileLevel = 5;

private:
    void onCreate() override;
    void frameTick() override;

    void FireVolley();
    void StraightShot(const Handle<Entity>& point);
    void DiagonalShot(float degrees, int placement);
    Entity& SpawnAt(const TemplateRef& templ, const char* what, glm::vec3 position, glm::quat rotation);

    float fireWaitSeconds = 0.0f;   // seconds left until the next volley
};

}  // namespace iw
