#pragma once
// The diving fighter: flies in by the upper left to a hold point, fires from there, then dives
// straight down the screen (`SpaceFighterTwoMovement`).

#include <string>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

// One template per hold point, so a wave of them holds at one place and dives down one lane, one
// after another. The template captures `fx`, `drops` and `shots` by reference.
TemplateRef fighterTwo(const std::string& name, const Effects& fx, const PickUps& drops, const Shots& shots,
                       glm::vec2 hold);

}  // namespace iw::kit
