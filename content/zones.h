#pragma once
// The campaign's zones in order; the table itself is in content/scenes.cpp.

#include <span>
#include <string>

#include "content/front_end/front_end_scenes.h"
#include "content/kit/mission_frame.h"
#include "engine/core/world.h"

namespace iw::content {

using MissionBuilder = void (*)(World& world, const kit::ZoneLinks& links);

struct Zone {
    int number;             // 0 is the training; 7 is the closing score scene, not on zone select
    const char* mission;    // the mission scene's name
    const char* intro;      // its intro scene's name; null for a scene without one
    const char* title;      // intro title
    const char* briefing;   // typed out on the intro
    const char* blurb;      // the zone-select panel's line
    MissionBuilder build;   // null while the zone is not built: its intro is the coming-soon stand-in
    IntroParts introParts = IntroParts::current;   // which typewriter and scene change its intro uses
};

std::span<const Zone> zones();
const Zone* findZone(int number);
// Where the zone's victory leads and what it opens, from the table.
kit::ZoneLinks linksAfter(const Zone& zone);
// Builds a mission scene as the table registers it: the zone's builder, then what its links add.
void buildMission(World& world, MissionBuilder build, const kit::ZoneLinks& links);

}  // namespace iw::content
