#pragma once
// The game's scenes, built in code from templates and registered by name.

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace iw {

// Registers the front end ("Menu", "ZoneSelect", the intros) and every built mission (the training
// "SceneZero", "SceneOne", ...). Zones not built yet have an intro that says so and leads back to
// zone select.
void registerScenes(World& world);

// The mission scenes that registerScenes registers, in campaign order.
std::vector<std::string> missionScenes();

// Names of the entities that the autoplay bot and the tests find on screen.
namespace names {
inline const std::string startButton = "startBTN";
inline const std::string nextMissionButton = "nextMissionBTN";
inline const std::string startAdButton = "startAdBTN";
inline const std::string continueAdButton = "continueAdBTN";
inline const std::string menuPlayButton = "playBTN";
inline const std::string leaderboardButton = "leaderboardBTN";
inline const std::string zoneSelectScene = "ZoneSelect";
inline const std::string zonePlayButton = "zonePlayBTN";
inline const std::string briefingContinueButton = "launchBTN";
inline const std::string comingSoonBackButton = "backToZonesBTN";
inline const std::string heartPrefix = "heart";   // heart0 .. heart4
}  // namespace names

}  // namespace iw
