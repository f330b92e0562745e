#pragma once
// Keeps this entity on the entity tagged targetTag, closing the fraction followSpeed x frame time
// (at most all) of the gap after all frame ticks of each frame.

#include <string>

#include "engine/core/component.h"

namespace iw {

class RameDesno final : public Component {
public:
    std::string targetTag = "RameDesno";  // tag of the followed entity
    float followSpeed = 15.0f;            // per second: fraction of the gap closed is followSpeed x frame time

private:
    void lateTick() override;

    Handle<Entity> target;   // the followed entity, looked up again every frame
};

}  // namespace iw
