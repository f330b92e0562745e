#pragma once
// A saucer that sinks slowly while sliding toward the player's x, and sinks fast once it is low.

#include "engine/core/component.h"

namespace iw {

class Rigidbody2D;

class UfoFollowPlayerOnX final : public Component {
public:
    Handle<Entity> playerTransform;   // the player, refreshed every frame tick
    float moveSpeedY = 0.7f;          // descent speed, units per second (5 for good once below y = -4)
    float moveSpeedX = 12.0f;         // top sideways speed, units per second
    float xFollowDelay = 0.15f;       // fraction of the sideways gap aimed at each tick, kept within 0..1

    // Below this y the saucer sinks at fastDescent.
    static constexpr float lowLine = -4.0f;
    static constexpr float fastDescent = 5.0f;

private:
    void onCreate() override;
    void frameTick() override;

    Handle<Rigidbody2D> rb;           // own body
};

}  // namespace iw
