#pragma once
// The player's homing missile with a drop shadow that keeps a fixed offset below it on the
// ground (`MissileShadow`), however the missile turns.

#include "content/kit/effects.h"
#include "engine/core/template.h"

namespace iw::kit {

// The shared missile (`playerMissile`) with its shadow following it. Captures `fx` by reference.
TemplateRef shadowedMissile(const Effects& fx);

}  // namespace iw::kit
