#pragma once
// Switches a shadow off in the scene "SceneFour", whose lighting has no place for it.

#include "engine/core/component.h"

namespace iw {

class StopShadow final : public Component {
public:
    Handle<Entity> shadow;   // the shadow entity (scene)

private:
    void onCreate() override;
};

}  // namespace iw
