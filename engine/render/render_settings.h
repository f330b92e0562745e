#pragma once
// The running scene's render settings. A service so every component finds it without a scene
// entity; it forgets the sky when a scene is unloaded, so each scene builder sets its own.

#include "engine/core/world.h"
#include "engine/render/sky_material.h"

namespace iw {

class RenderSettings final : public Service {
public:
    SkyMaterialRef skybox;                        // the scene's sky; compared by identity
    glm::vec4 ambientColor{0.2f, 0.2f, 0.2f, 1};  // RGBA light that reaches everything

    void sceneUnloaded() override {
        skybox.reset();
        ambientColor = {0.2f, 0.2f, 0.2f, 1};
    }

    // The world's settings, provided on first use.
    static RenderSettings& of(World& world) {
        if (auto* s = world.service<RenderSettings>()) return *s;
        return world.provide(std::make_unique<RenderSettings>());
    }
};

}  // namespace iw
