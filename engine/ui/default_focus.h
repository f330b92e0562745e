#pragma once
// Marks the button a panel's focus starts on when that is not its first in reading order (a
// mission's START beneath the ad offer).

#include "engine/core/component.h"

namespace iw {

class DefaultFocus final : public Component {};

}  // namespace iw
