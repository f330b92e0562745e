#pragma once
// The game's scenes, built in code from templates and registered by name.

#include <string>

#include "engine/core/world.h"

namespace iw {

// Registers "Menu" (a placeholder whose one button starts zone One) and "SceneOne".
void registerScenes(World& world);

// Names of the entities that the autoplay bot and the tests find on screen.
namespace names {
inline const std::string startButton = "startBTN";
inline const std::string nextMissionButton = "nextMissionBTN";
inline const std::string menuPlayButton = "playBTN";
inline const std::string heartPrefix = "heart";   // heart0 .. heart4
}  // namespace names

}  // namespace iw
