#pragma once
// The floating eye: drifts down the screen, keeps turning to watch the ship and fires where it looks.

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

// EyeLookAt on its own body, with a gun along its up axis; the socket's glint keeps its place at
// the top left (ChildRotation) while the eye turns. Captures its arguments by reference.
TemplateRef eye(const Effects& fx, const PickUps& drops, const Shots& shots);

}  // namespace iw::kit
