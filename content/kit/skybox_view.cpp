#include "content/kit/skybox_view.h"

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/render_settings.h"

namespace iw::kit {

// After the frame ticks, so the turn drawn is the one RotateSkybox made this frame.
void SkyboxView::lateTick() {
    const SkyMaterialRef& sky = RenderSettings::of(world()).skybox;
    if (!sky) return;
    transform().setRotation(euler(0.0f, 0.0f, sky->getFloat("_Rotation")));
}

}  // namespace iw::kit
