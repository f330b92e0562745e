#include "game/presentation/random_spin.h"

#include "engine/core/world.h"

namespace iw {

void RandomSpin::frameTick() {
    // A spin that ends in one frame is replaced in the next, so the entity never rests.
    if (!isRotating && gameTime() >= nextRotationTime) {
        isRotating = true;
        rotationSpeed = random().range(minRotationSpeed, maxRotationSpeed);
        nextRotationTime = gameTime() + double(random().range(minSpinTime, maxSpinTime));
    }
    if (isRotating) {
        transform().rotate({0.0f, 0.0f, 1.0f}, rotationSpeed * deltaTime(), Space::Self);
        if (gameTime() >= nextRotationTime) isRotating = false;
    }
}

}  // namespace iw
