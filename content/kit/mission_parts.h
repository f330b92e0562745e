#pragma once
// Pieces that every mission scene sets up the same way: the camera on its shaking rig, the wave
// spawners with their spawn points, the pick-up hand-out, the boss trigger on the layout and the
// boss approach's panels.

#include <string>
#include <vector>

#include "content/kit/pick_ups.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_wave_spawner.h"

namespace iw {
class BossTrigger;
class Camera;
class CameraShake;
class PowerAndEnemyScrolling;
}

namespace iw::kit {

struct MissionCamera {
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

// The main camera on a rig, so the shake moves the camera around the rig's place.
MissionCamera missionCamera(World& world);

// `count` spawn points named `name`0.. spread evenly from x = -2 to 2 at height `y` (every other
// one `stagger` higher).
std::vector<Handle<Entity>> spawnPoints(World& world, const std::string& name, float y, int count,
                                        float stagger = 0.0f);
Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause);

// Hands out one of the dropped pick-ups every `every` seconds at one of three points above the screen.
void powerUpHandOut(World& world, const PickUps& dropped, float every);

// The boss trigger across the layout at `height`, where `scrolling` stops, with the point below
// the ship where its clearing blast goes off. The scene fills in the spawners, mock-up, clouds,
// background and boss.
BossTrigger& bossTriggerOn(Entity& layout, PowerAndEnemyScrolling& scrolling, float height, const TemplateRef& blast);

// The approach's panels on the trigger: mission complete, which calls the transition two seconds
// after it shows, and the transition panel in `color`, which is returned.
Entity& approachPanels(Entity& canvas, BossTrigger& trigger, glm::vec4 color);

}  // namespace iw::kit
