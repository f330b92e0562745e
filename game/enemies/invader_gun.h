#pragma once
// What every invader gun shares: one laser every `shootSpeed` seconds, with the warning glow lit
// during the last second before each shot. Invader guns have no fire gate. The members differ
// only in their interval, so one formation's invaders fire out of step.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class InvaderGun : public Component {
public:
    TemplateRef laserTemplate;     // the laser shot
    Handle<Entity> firePoint;      // where the shot starts and which way it points
    Handle<Entity> laserParticle;  // the warning glow: an existing child, switched on and off
    int shootSpeed = 0;            // seconds between shots; set from the gun's interval at creation
    float shootSpeedTime = 0.0f;   // seconds to the next shot

    static constexpr float laserLifetime = 3.0f;   // seconds before a shot is removed
    static constexpr float glowTime = 1.0f;        // the glow shows while the countdown is below this

protected:
    // `interval`: the fixed seconds between shots of a member with a fixed interval.
    explicit InvaderGun(int interval = 0) : fixedInterval(interval) {}

private:
    void onCreate() override;
    void frameTick() override;

    // The interval this gun fires at; drawn once at creation by a gun with a random one.
    virtual int interval() { return fixedInterval; }

    int fixedInterval;
};

}  // namespace iw
