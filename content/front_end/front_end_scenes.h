#pragma once
// The front-end scenes' builders: the menu, zone select and the mission intros.

#include <string>

#include "engine/core/world.h"

namespace iw::content {

void buildMenu(World& world);
// Eight zone buttons (no Seven); each zone's panel line comes from the zone table.
void buildZoneSelect(World& world);
// A mission intro: `briefing` typed out under `title` to the "Typewriter" sound, then on to `mission`.
void buildIntro(World& world, const std::string& title, const std::string& briefing, const std::string& mission);
// The stand-in intro of a zone not built yet: says so and goes back to zone select.
void buildComingSoon(World& world, const std::string& title);

}  // namespace iw::content
