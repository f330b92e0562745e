#pragma once
// Draws the scene's sky material: turns its entity (a star field around the screen's centre) to the
// material's "_Rotation", so a RotateSkybox in the scene shows as a slowly turning sky.

#include "engine/core/component.h"

namespace iw::kit {

class SkyboxView final : public Component {
private:
    void lateTick() override;
};

}  // namespace iw::kit
