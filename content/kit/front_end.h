#pragma once
// What the front-end screens share: the loading cover, a plain camera, the menu sky and the canvas.

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace iw::kit {

// A full-screen cover that a scene change shows while the next scene loads.
Entity& cover(Entity& canvas);
Entity& camera(World& world);
// The menu's sky: a night field with a few stars drifting down.
void menuSky(World& world);
// What every front-end screen starts from: its sounds, the camera, the menu sky and the canvas,
// which carries the back key (BackKey).
Entity& frontEndCanvas(World& world, const std::vector<std::string>& sounds);

}  // namespace iw::kit
