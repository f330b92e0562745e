#pragma once
// The mission scenes' builders, one per file in content/missions/. The zone table in
// content/scenes.cpp registers them; a zone still to come is declared here and left out of the
// table (its entry's builder stays null) until its file exists.

#include "content/kit/mission_frame.h"
#include "engine/core/world.h"

namespace iw::content {

void buildSceneZero(World& world, const kit::ZoneLinks& links);
void buildSceneOne(World& world, const kit::ZoneLinks& links);
void buildSceneTwo(World& world, const kit::ZoneLinks& links);
void buildSceneThree(World& world, const kit::ZoneLinks& links);
void buildSceneFour(World& world, const kit::ZoneLinks& links);
void buildSceneFive(World& world, const kit::ZoneLinks& links);
void buildSceneSix(World& world, const kit::ZoneLinks& links);
void buildSceneSeven(World& world, const kit::ZoneLinks& links);   // the closing score scene
void buildSceneEight(World& world, const kit::ZoneLinks& links);

}  // namespace iw::content
