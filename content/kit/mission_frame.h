#pragma once
// What every mission shows around the battlefield.

#include <string>

#include "engine/core/world.h"
#include "content/kit/ship.h"

namespace iw {
class BossOneHealth;
class SceneOneManager;
class ScoreManager;
class ScoreManagerTwo;
}

namespace iw::kit {

// Where a mission leads: handed to each mission builder by the zone table (content/scenes.cpp).
struct ZoneLinks {
    int sceneToGoNext = 0;    // the unlock level its victory grants
    std::string next;         // the scene its victory loads
    bool opensZoneEight = false;   // its victory button also opens zone Eight (opensZoneEightOnVictory)
};

struct MissionLook {
    std::string title;        // start panel title
    std::string hint;         // one line under it
    int sceneToGoNext = 0;    // the unlock level the victory grants
    std::string next;         // the scene the victory loads
    bool earlierAdPair = false;   // offers through AdsInitializer and RewardedAdsButton, the older pair
};

struct Frame {
    SceneOneManager* manager = nullptr;
    Entity* bombButton = nullptr;
    Entity* scenePanels = nullptr;   // where the scene's own panels go: over the mission's, under pause
};

// Hearts, score, notices, the bomb button, the mission manager with its start, pause, defeat,
// submission and victory panels, the control choice and the ad offers. The manager's victory panel
// unlocks `sceneToGoNext` and loads `next`.
Frame missionFrame(World& world, Entity& canvas, const Ship& s, BossOneHealth& bossHealth, const MissionLook& mission);

// The score form inside `submitIMG`, centred on `y` (reference pixels): the total that `score`
// shows there, a name field, and the form whose submit event is bound to a `LeaderBoard` upload
// on `submitIMG`, with the upload's status line ("uploadStatusText") beside it on its parent.
ScoreManagerTwo& scoreForm(Entity& submitIMG, ScoreManager& score, float y);

// Called on a mission scene just built by missionFrame: puts `UnlockSceneEight` beside the mission
// manager and `SetBrojOsam` on the victory button, so that moving on from this victory opens zone
// Eight. The zone table calls it for the zone that opens it; mission builders need not know.
void opensZoneEightOnVictory(World& world);

}  // namespace iw::kit
