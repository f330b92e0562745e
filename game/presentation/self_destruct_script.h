#pragma once
// Removes its entity once a set time has run out (effects and debris that clean up after themselves).

#include "engine/core/component.h"

namespace iw {

class SelfDestructScript final : public Component {
public:
    float timeToSelfDestruct = 0.0f;   // seconds of game time before the entity goes (scene)

private:
    void onCreate() override;
    void frameTick() override;

    float selfDestructTime = 0.0f;     // time left; the entity goes in the tick that finds it below 0
};

}  // namespace iw
