#pragma once
// Pins every point of the entity's trail to the vertical centre line (x = 0) at the entity's
// current height, so the trail reads as a straight streak however the entity drifts sideways.

#include "engine/core/component.h"

namespace iw {

class Trail;

class XAxisTrail final : public Component {
private:
    void onCreate() override;
    void frameTick() override;

    Handle<Trail> trailRenderer;          // the trail on this entity, found at creation
    Transform* thisTransform = nullptr;   // this entity's placement
};

}  // namespace iw
