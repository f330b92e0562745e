#pragma once
// Puts the ship at its start position when the scene starts.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class OlayerStartPosition final : public Component {
public:
    Handle<Entity> player;  // the ship

    // Bottom centre of the play area.
    static constexpr glm::vec3 kStartPosition{0.0f, -3.4f, 0.0f};

private:
    void onCreate() override;
};

}  // namespace iw
