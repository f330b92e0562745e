#pragma once
// A light as data for the front end; components dim and brighten it.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class Light final : public Component {
public:
    float intensity = 1.0f;  // brightness multiplier; 0 = off
    glm::vec4 color{1.0f};   // RGBA, 0..1
};

}  // namespace iw
