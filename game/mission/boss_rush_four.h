#pragma once
// Boss-rush link after the third boss.

#include "game/mission/boss_rush_link.h"

namespace iw {

class BossRushFour final : public BossRushLink {};

}  // namespace iw
