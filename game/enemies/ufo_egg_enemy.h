#pragma once
// Stays where it appeared (announced by an effect), fires at random intervals, and after a few
// seconds drifts down and off the screen while still firing.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class UFOEggEnemy final : public Component {
public:
    TemplateRef bulletTemplate;          // its shot (scene)
    Handle<Entity> firePoint;            // muzzle; the shot takes its rotation (scene)
    TemplateRef shootParticle;           // muzzle flash (scene)
    TemplateRef eggLaydParticle;         // arrival effect, at the muzzle (scene)
    float moveDelayMin = 4.0f;           // seconds before it starts to leave, drawn between these
    float moveDelayMax = 6.0f;
    float destructionMoveSpeed = 2.0f;   // exit speed, units per second
    Handle<Entity> moveThurstParticle;   // thruster flame, lit while leaving (scene)

    // Seconds between shots are drawn between these.
    static constexpr float shootDelayMin = 2.0f;
    static constexpr float shootDelayMax = 4.5f;

    void SetNextShootTime();

private:
    void onCreate() override;
    void frameTick() override;

    void Shoot();

    float nextShootTime = 0.0f;          // game time of the next shot
    glm::vec3 destructionPosition{0.0f}; // the exit point
    float moveDelayTimer = 0.0f;         // seconds until it starts to leave
};

}  // namespace iw
