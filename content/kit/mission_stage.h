#pragma once
// The stage every mission is played on: the camera with its shake, the wave spawners along the top
// edge, the hand-out of pick-ups, the boss trigger on the layout and the approach's two panels.

#include <string>
#include <vector>

#include <functional>
#include <memory>

#include "content/kit/effects.h"
#include "content/kit/enemies.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_wave_spawner.h"

namespace iw {
class BossTrigger;
class Camera;
class CameraShake;
class PowerAndEnemyScrolling;
}

namespace iw::kit {

// What a mission's templates are made of, held by the scene for as long as it lives (templates
// built from these capture them by reference).
struct MissionKit {
    std::shared_ptr<Effects> fx;
    PickUps placed;                      // pick-ups placed in the layout
    std::shared_ptr<PickUps> dropped;    // pick-ups that enemies drop
    std::shared_ptr<PickUps> handedOut;  // pick-ups that the hand-out gives (named apart from drops)
    std::shared_ptr<Shots> arsenal;      // the enemies' shots
    std::shared_ptr<Enemies> kinds;      // the shared enemy kinds
    TemplateRef blast;                   // the bomb's blast
    TemplateRef shot;                    // the ship's shot
};

MissionKit missionKit(World& world);

struct MissionCamera {
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

// The main camera on a rig, so the shake moves the camera around the rig's place.
MissionCamera missionCamera(World& world);

// Five spawn points just above the top edge, across the battlefield.
std::vector<Handle<Entity>> topSpawnPoints(World& world);
// A wave spawner playing `waves` at `points`, `pause` seconds before each wave.
Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause);
// Hands out one of `handedOut` every 18 s at three points along the top edge.
void powerUpHandOut(World& world, const PickUps& handedOut);

// The boss fight's background ("bossBG"): one long strip of eleven tiles, 9.8 units apart, that
// slides along its own backward axis at `speed` (`BossBGScroll`): the entity is tipped so that axis
// points down the screen, its tiles tipped back flat, and it jumps back after 49 units, five tiles,
// so `paint` draws each tile by its shade, 0 to 4, for the seam not to show.
Entity& bossStrip(World& world, float speed, const std::function<void(Entity& tile, int shade)>& paint);

// The boss trigger across the layout at height `y`: it stops `scrolling` when the ship reaches it,
// and clears the screen with `blast` low on the screen.
BossTrigger& bossTriggerAt(Entity& layout, PowerAndEnemyScrolling& scrolling, float y, const TemplateRef& blast);

// The approach's panels on `canvas`: the mission-complete panel `completeTitle`, which calls the
// trigger's transition two seconds after it shows, and the transition panel `warning`, returned.
Entity& approachPanels(Entity& canvas, BossTrigger& trigger, const std::string& completeTitle,
                       const std::string& warning, glm::vec4 warningColor);

}  // namespace iw::kit
