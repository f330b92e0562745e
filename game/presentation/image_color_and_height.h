#pragma once
// Pulses a UI image between its own height and colour and a target height and colour, forever.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace iw {

class ImageColorAndHeight final : public Component {
public:
    Handle<Image> imageToModify;                 // if not set, the image on the same entity
    float newHeight = 580.0f;                    // reference pixels
    glm::vec4 newColor{1.0f, 1.0f, 1.0f, 0.5f};  // RGBA
    float transitionDuration = 0.5f;             // seconds of game time, each way

private:
    void onCreate() override;
    Sequence Pulse();
    Sequence ChangeTo(float height, glm::vec4 color);

    float originalHeight = 0.0f;
    glm::vec4 originalColor{1.0f};
};

}  // namespace iw
