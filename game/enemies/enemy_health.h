#pragma once
// Hit points of an ordinary enemy (every entity tagged "Enemy" carries one).

#include "game/enemies/enemy_health_base.h"

namespace iw {

// The plain enemy: dies, maybe drops a pick-up, scores and is removed.
class EnemyHealth final : public EnemyHealthBase {};

}  // namespace iw
