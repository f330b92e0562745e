#pragma once
// Boss-rush link after the first boss.

#include "game/mission/boss_rush_link.h"

namespace iw {

class BossRushTwo final : public BossRushLink {};

}  // namespace iw
