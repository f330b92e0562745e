#pragma once
// Keeps a UFO's laser beam on the UFO's muzzle (the entity tagged "LaserFollow"); with no muzzle
// in the scene the beam stays where it is.

#include "engine/core/component.h"

namespace iw {

class LaserFollowUFO final : public Component {
public:
    Handle<Entity> firePoint;   // the muzzle, looked up again on every frame tick

private:
    void frameTick() override;
};

}  // namespace iw
