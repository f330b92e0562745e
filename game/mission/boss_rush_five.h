#pragma once
// Boss-rush link after the fourth boss.

#include "game/mission/boss_rush_link.h"

namespace iw {

class BossRushFive final : public BossRushLink {};

}  // namespace iw
