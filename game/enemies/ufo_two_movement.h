#pragma once
// A saucer that hops between random points of a box a fixed number of times, then leaves downward.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class UFOTwoMovement final : public Component {
public:
    float moveSpeed = 3.0f;              // hop speed, units per second
    float minX = -2.2f;                  // the box of hop targets
    float maxX = 2.2f;
    float minY = -0.5f;
    float maxY = 4.0f;
    float moveDelayMin = 1.0f;           // seconds between hops, drawn between these
    float moveDelayMax = 3.0f;
    int timesMoved = 0;                  // hops made
    float destructionMoveSpeed = 6.0f;   // exit speed, units per second
    int timesToMove = 8;                 // hops before it leaves
    float minDistance = 2.0f;            // shortest hop, from where it stands

    // When no point of the box lies minDistance away (a box too small for it), the farthest of this
    // many draws is taken instead, with one warning, rather than drawing for ever.
    static constexpr int maxHopDraws = 1000;
    // Where some point is far enough, draws go on until one is found; this bound only stops a box
    // whose far enough part is vanishingly thin (then its farthest corner is taken).
    static constexpr int maxReachableHopDraws = 1000000;

private:
    void onCreate() override;
    void frameTick() override;

    glm::vec3 randomPoint();
    glm::vec3 nextHop();

    glm::vec3 targetPosition{0.0f};
    float moveDelayTimer = 0.0f;         // seconds to the next hop
    glm::vec3 destructionPosition{0.0f}; // the exit point
    bool warnedUnreachable = false;      // the too-small-box warning is written once
};

}  // namespace iw
