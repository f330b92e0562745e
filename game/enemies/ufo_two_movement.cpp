/*
 * Hops between random points of a box, choosing a new target whenever the delay runs out, and
 * after timesToMove hops heads for an exit point for good. nextHop looks for a point at least
 * minDistance away within a limited number of draws.
 */
#include "game/enemies/ufo_two_movement.h"

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/math/math.h"

namespace iw {

void UFOTwoMovement::onCreate() {
    timesMoved = 0;
    // The first target is drawn without a distance check and does not count as a hop.
    targetPosition = randomPoint();
    moveDelayTimer = random().range(moveDelayMin, moveDelayMax);
}

void UFOTwoMovement::frameTick() {
    moveDelayTimer -= deltaTime();
    const glm::vec3 at = transform().position();
    if (timesMoved < timesToMove) {
        if (moveDelayTimer <= 0.0f) {
            targetPosition = nextHop();
            moveDelayTimer = random().range(moveDelayMin, moveDelayMax);
            // The last counted hop gets only this tick's step, because the next tick already takes
            // the exit branch.
            ++timesMoved;
        }
        transform().setPosition(moveTowards(at, targetPosition, moveSpeed * deltaTime()));
    } else {
        destructionPosition = {0.0f, -8.0f, at.z};
        // Redrawn though nothing reads it any more; kept so the run's draws stay as they are.
        moveDelayTimer = random().range(moveDelayMin, moveDelayMax);
        transform().setPosition(moveTowards(at, destructionPosition, destructionMoveSpeed * deltaTime()));
    }
}

glm::vec3 UFOTwoMovement::randomPoint() {
    const float x = random().range(minX, maxX);
    const float y = random().range(minY, maxY);
    return {x, y, transform().position().z};
}

glm::vec3 UFOTwoMovement::nextHop() {
    const glm::vec3 at = transform().position();
    // The box corner farthest from the saucer tells whether any point is far enough at all.
    const glm::vec3 corner{at.x < (minX + maxX) * 0.5f ? maxX : minX, at.y < (minY + maxY) * 0.5f ? maxY : minY,
                           at.z};
    const bool reachable = glm::distance(corner, at) >= minDistance;
    if (!reachable && !warnedUnreachable) {
        warnedUnreachable = true;
        log().warning("UFOTwoMovement: no point of the hop box is minDistance away; taking the farthest drawn");
    }
    const int cap = reachable ? maxReachableHopDraws : maxHopDraws;
    glm::vec3 farthest = randomPoint();
    int draws = 1;
    // Stops at the first point far enough away; until then the farthest draw so far is kept.
    for (; glm::distance(farthest, at) < minDistance && draws < cap; ++draws) {
        const glm::vec3 p = randomPoint();
        if (glm::distance(p, at) > glm::distance(farthest, at)) farthest = p;
    }
    // If the draws run out though a far enough point exists, the corner still keeps the
    // minDistance rule.
    if (reachable && glm::distance(farthest, at) < minDistance) return corner;
    return farthest;
}

}  // namespace iw
