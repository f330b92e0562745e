/*
 * Stores the image's starting height and colour, then loops, launching a separate fade to the
 * target or back every transitionDuration seconds.
 */
#include "game/presentation/image_color_and_height.h"

#include <algorithm>

namespace iw {

void ImageColorAndHeight::onCreate() {
    if (!imageToModify) imageToModify = get<Image>();
    originalHeight = imageToModify->rect.height;
    originalColor = imageToModify->color;
    start(Pulse());
}

Sequence ImageColorAndHeight::Pulse() {
    for (;;) {
        // Each change runs on its own; the pulse only waits the duration beside it.
        start(ChangeTo(newHeight, newColor));
        co_await wait(transitionDuration);
        start(ChangeTo(originalHeight, originalColor));
        co_await wait(transitionDuration);
    }
}

Sequence ImageColorAndHeight::ChangeTo(float height, glm::vec4 color) {
    Handle<Image> image = imageToModify;
    // Starts from what the image shows now, not from the stored original, so a fade picks up
    // without a jump.
    const float h0 = image->rect.height;
    const glm::vec4 c0 = image->color;
    float elapsed = 0.0f;
    while (elapsed < transitionDuration) {
        const float t = std::clamp(elapsed / transitionDuration, 0.0f, 1.0f);
        image->rect.height = h0 + (height - h0) * t;
        image->color = c0 + (color - c0) * t;
        elapsed += deltaTime();
        co_await nextFrame();
    }
    // With 0.5 s and frames of 0.2 s the last blend is at t = 0.8, so the exact target is set
    // here.
    image->rect.height = height;
    image->color = color;
}

}  // namespace iw
