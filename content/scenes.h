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

// A zone as a player reaches it: its word on zone select (the button "zone" + word + "BTN"), its
// intro and its mission.
struct ZoneStop {
    int number = 0;
    std::string word;
    std::string intro;
    std::string mission;
};
// The built zones of the campaign, Zero to Six, in order.
std::vector<ZoneStop> campaignZones();
// The boss rush (zone Eight) once it is built; its number is 0 while it is not.
ZoneStop rushZone();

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
inline const std::string closingScene = "SceneSeven";   // after zone Six: the run's score form
inline const std::string submitScoreButton = "submitScoreBTN";
inline const std::string closingMenuButton = "closingMenuBTN";
inline const std::string closeBossRushButton = "closeBossRushBTN";
inline const std::string resumeButton = "resumeBTN";
inline const std::string restartButton = "restartBTN";
inline const std::string quitToMenuButton = "quitToMenuBTN";
inline const std::string menuOptionsButton = "optionsBTN";
inline const std::string menuQuitButton = "quitGameBTN";
inline const std::string briefingBackButton = "briefingBackBTN";
inline const std::string optionsBackButton = "optionsBackBTN";
}  // namespace names

}  // namespace iw
