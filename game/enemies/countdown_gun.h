#pragma once
// What every countdown gun shares: a volley every `shootSpeed` seconds, held while the gun's gate
// point is at or below the fire gate, so guns low on the battlefield keep quiet.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class CountdownGun : public Component {
public:
    float shootSpeed = 0.0f;       // seconds between volleys (scene)
    float shootSpeedTime = 0.0f;   // seconds to the next volley; keeps falling below 0 while the gate holds
    TemplateRef shootParticle;     // muzzle effect, created at each fire point of a volley with no rotation

    // A gate point must be above this y for the gun to fire.
    static constexpr float fireGate = -3.0f;

protected:
    // One shot of a volley: `bullet` at the fire point with its rotation, the muzzle effect there,
    // and the shot's removal `lifetime` seconds later (unless a contact removes it first).
    Entity& fireFrom(const TemplateRef& bullet, const Handle<Entity>& firePoint, float lifetime);

private:
    void onCreate() override;
    void frameTick() override;

    // The entity whose y the fire gate checks.
    virtual const Entity& gatePoint() const = 0;
    virtual void volley() = 0;
    // The gun's own creation steps, after the countdown is set.
    virtual void armed() {}
};

}  // namespace iw
