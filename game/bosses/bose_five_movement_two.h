#pragma once
// Movement of the fifth boss's second stage: waypoints 0..5, speed 2, 3 or 4.

#include "game/bosses/boss_five_movement.h"

namespace iw {

class BoseFiveMovementTwo final : public BossFiveMovement {
public:
    BoseFiveMovementTwo() : BossFiveMovement(0, 6, 2, 5) {}
};

}  // namespace iw
