#pragma once
// What both rotating emitters share: from creation on, every `fireRate` seconds, a round bullet
// from the scene's pool sent along the current angle, which then turns by `setAngle` degrees
// (one way for the first emitter, the other way for the second).

#include "engine/core/component.h"

namespace iw {

class RotatingEmitter : public Component {
public:
    float setAngle;   // degrees the fire direction turns after each shot
    float fireRate;   // seconds between shots (scaled)

    // One shot along the current angle (0 = +y, 90 = +x), then the turn.
    void Fire();

protected:
    // `turn`: +1 adds setAngle after each shot, -1 subtracts it.
    RotatingEmitter(float setAngle, float fireRate, float turn);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    float turn;
    bool settled = false;   // its first frame has begun: from then on a disable leaves the fire alone
    bool holding = false;   // disabled in the build that created it: it waits for its next enable
    float angle = 0.0f;   // degrees, the current fire direction
};

}  // namespace iw
