/*
 * Flies a two-point route whose second point is the hold point, snaps onto it, then starts one
 * delayed dive step per tick. Two flags pick the phase: neither while flying in, the first alone
 * for a single holding tick, both from then on.
 */
#include "game/enemies/space_fighter_two_movement.h"

#include <array>

#include "engine/math/math.h"

namespace iw {

SpaceFighterTwoMovement::SpaceFighterTwoMovement() : WaypointFlyer(0.01f, 3.0f) {}

void SpaceFighterTwoMovement::onCreate() {
    const std::array<glm::vec3, 2> route{{{-2.0f, 2.5f, 0.0f}, {xPos, yPos, zPos}}};
    beginRoute(route);
    _CurrentWaypointTwo = {xPos, yPos, zPos};
    _CurrentWaypointThree = {xPos, -9.0f, 0.0f};
    finalWaipoint = false;
    finalWaipointTwo = false;
}

void SpaceFighterTwoMovement::frameTick() {
    if (finalWaipoint && finalWaipointTwo) {
        // One more delayed step per tick, for as long as the fighter exists: the dive runs
        // timeToWait behind the ticks that schedule it.
        start(delayedStep());
        return;
    }
    if (finalWaipoint) {
        transform().setPosition(_CurrentWaypointTwo);
        finalWaipointTwo = true;
        return;
    }
    if (!(glm::distance(transform().position(), _CurrentWaypoint) < _WaypointDistance)) {
        transform().setPosition(moveTowards(transform().position(), _CurrentWaypoint, _MovementSpeed * deltaTime()));
        return;
    }
    const int reached = _CurrentWaypointIndex;
    _CurrentWaypointIndex = reached + 1;
    // The index from before the advance is compared: 1 is the hold point, the last of the two.
    if (reached == 1) {
        transform().setPosition(_CurrentWaypointTwo);
        finalWaipoint = true;
    }
    // The modulo keeps the lookup in range: after the hold point, index 2 wraps to 0.
    _CurrentWaypoint = _Waypoints[std::size_t(_CurrentWaypointIndex) % _Waypoints.size()];
}

Sequence SpaceFighterTwoMovement::delayedStep() {
    co_await wait(timeToWait);
    // Position and frame time are read on resuming, not when the step was scheduled.
    transform().setPosition(moveTowards(transform().position(), _CurrentWaypointThree, newMoveSpeed * deltaTime()));
}

}  // namespace iw
