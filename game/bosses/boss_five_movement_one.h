#pragma once
// Movement of the fifth boss's first stage: waypoints 0..2, speed 1 or 2.

#include "game/bosses/boss_five_movement.h"

namespace iw {

class BossFiveMovementOne final : public BossFiveMovement {
public:
    BossFiveMovementOne() : BossFiveMovement(0, 3, 1, 3) {}
};

}  // namespace iw
