#pragma once
// A sphere shown when this component is created and hidden when the scene calls ShutDownSphere.

#include "engine/core/component.h"

namespace iw {

class ShutDownSphereOne final : public Component {
public:
    ShutDownSphereOne();

    Handle<Entity> sphereOne;   // the sphere entity

    void ShutDownSphere();

private:
    void onCreate() override;
};

}  // namespace iw
