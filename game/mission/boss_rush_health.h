#pragma once
// Boss-rush link; the same link under the name some scenes give it.

#include "game/mission/boss_rush_link.h"

namespace iw {

class BossRushHealth final : public BossRushLink {};

}  // namespace iw
