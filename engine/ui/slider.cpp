/*
 * Holds a raw value and clamps it on every read, so moving the bounds needs no extra update. Taps
 * and drags become a fraction of the width and then go through setValue.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/world.h"

namespace iw {

float Slider::clampToRange(float v) const {
    if (v != v) v = minValue;  // NaN
    // Bounds given the wrong way round still bound the value.
    return std::min(std::max(v, std::min(minValue, maxValue)), std::max(minValue, maxValue));
}

float Slider::value() const {
    return clampToRange(stored);
}

void Slider::setValue(float v) {
    // Read through the clamp: if 5 is stored and the maximum drops to 3, setting 3 stores it
    // without calling listeners.
    const float before = value();
    stored = clampToRange(v);
    if (stored == before) return;
    const auto actions = onValueChanged;
    for (const auto& action : actions)
        if (action) world().guard(*this, "value changed", [&] { action(stored); });
}

void Slider::setFromPoint(glm::vec2 canvasPoint) {
    const float left = rect.centre().x - rect.width * 0.5f;
    const float t = rect.width > 0.0f ? std::clamp((canvasPoint.x - left) / rect.width, 0.0f, 1.0f) : 0.0f;
    setValue(minValue + (maxValue - minValue) * t);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return (value() - minValue) / (maxValue - minValue);
}

}  // namespace iw
