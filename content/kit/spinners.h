#pragma once
// The spinning mine: drifts down turning at random speeds and fires from its three arms wherever
// they point.

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

// RandomSpin on the mine, three outward barrels on it, and a hub whose shine keeps still
// (ChildRotation). Captures its arguments by reference.
TemplateRef spinner(const Effects& fx, const PickUps& drops, const Shots& shots);

}  // namespace iw::kit
