#include "game/presentation/rotate_skybox.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace iw {

void RotateSkybox::onCreate() {
    if (RenderSettings::of(world()).skybox != expectedSkyboxMaterial)
        log().error("Skybox material does not match the expected material. Please assign the correct material in the Inspector.");
}

void RotateSkybox::frameTick() {
    // Turns whatever sky is in use, matched or not: the material is shared, so this changes it for all.
    const SkyMaterialRef& sky = RenderSettings::of(world()).skybox;
    if (!sky) return;
    sky->setFloat("_Rotation", sky->getFloat("_Rotation") + rotationSpeed * deltaTime());
}

}  // namespace iw
