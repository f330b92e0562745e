#pragma once
// What every mission shows around the battlefield.

#include <string>

#include "engine/core/world.h"
#include "content/kit/ship.h"

namespace iw {
class BossOneHealth;
class SceneOneManager;
}

namespace iw::kit {

// Where a mission leads: handed to each mission builder by the zone table (content/scenes.cpp).
struct ZoneLinks {
    int sceneToGoNext = 0;    // the unlock level its victory grants
    std::string next;         // the scene its victory loads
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
};

// Hearts, score, notices, the bomb button, the mission manager with its start, pause, defeat,
// submission and victory panels, the control choice and the ad offers. The manager's victory panel
// unlocks `sceneToGoNext` and loads `next`.
Frame missionFrame(World& world, Entity& canvas, const Ship& s, BossOneHealth& bossHealth, const MissionLook& mission);

}  // namespace iw::kit
