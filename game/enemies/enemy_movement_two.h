#pragma once
// Travels the scene's loop of points without turning.

#include "game/enemies/point_follower.h"

namespace iw {

class EnemyMovementTwo final : public PointFollower {};

}  // namespace iw
