#pragma once
// Turns the scene's sky material through its "_Rotation" property, after checking it is the one
// the scene meant.

#include "engine/core/component.h"
#include "engine/render/sky_material.h"

namespace iw {

class RotateSkybox final : public Component {
public:
    SkyMaterialRef expectedSkyboxMaterial;   // the material the scene's sky should be
    float rotationSpeed = 1.0f;              // degrees per second

private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
