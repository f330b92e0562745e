#pragma once
// Puts the directional light at full strength, and dims it a second after IsDimmed is called.

#include "engine/core/component.h"
#include "engine/render/light.h"

namespace iw {

class LightDimmer final : public Component {
public:
    Handle<Light> directionalLight;   // the light to dim

    void IsDimmed();

private:
    void onCreate() override;
    Sequence Dim();
};

}  // namespace iw
