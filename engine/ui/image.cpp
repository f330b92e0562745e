/*
 * Stores the fill fraction, catching NaN before clamp01 sees it.
 */
#include "engine/ui/image.h"

#include "engine/math/math.h"

namespace iw {

void Image::setFillAmount(float amount) {
    fill = amount == amount ? clamp01(amount) : 0.0f;
}

}  // namespace iw
