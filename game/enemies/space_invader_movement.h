#pragma once
// A member of an invader formation: rides with it for a random 4 to 11 s, lights its thrust 0.8 s
// before the end, then dives down along its own y axis for the rest of its life.

#include "engine/core/component.h"

namespace iw {

class SpaceInvaderMovement final : public Component {
public:
    Handle<Entity> thurstParticle;   // thrust effect, shown from 0.8 s before the dive
    float speed = 0;                 // dive speed, units per second

private:
    void onCreate() override;
    void frameTick() override;

    int moveSpeed = 0;               // the drawn wait before the dive, whole seconds
    float moveSpeedTime = 0;         // countdown to the dive, seconds; below 0 it dives
};

}  // namespace iw
