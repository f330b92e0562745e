#pragma once
// Boss-rush link after the second boss.

#include "game/mission/boss_rush_link.h"

namespace iw {

class BossRushThree final : public BossRushLink {};

}  // namespace iw
