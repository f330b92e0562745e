#pragma once
// The battlefield pieces every zone sets up the same way: the shaking camera, the boss trigger on
// the layout, spawn points and wave spawners, the pick-up hand-out, the approach's panels and a
// sun that dims.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
class LightDimmer;
class PowerAndEnemyScrolling;
}  // namespace iw

namespace iw::kit {

// The templates a mission is made from. The shared parts are held for as long as the scene lives,
// since templates built from them capture them by reference.
struct MissionTemplates {
    std::shared_ptr<Effects> fx;
    PickUps placed;                      // pick-ups that ride the layout
    std::shared_ptr<PickUps> dropped;    // pick-ups that enemies drop; they drift down
    std::shared_ptr<PickUps> handedOut;  // the hand-out's: they drift too, named apart from drops
    std::shared_ptr<Shots> arsenal;    // the enemies' shots
    std::shared_ptr<Enemies> kinds;    // the kit's enemy kinds
    TemplateRef blast, shot, missile;  // the player's bomb blast, main-gun shot and homing missile
};
MissionTemplates missionTemplates(World& world);

// The main camera on a rig, so the shake moves the camera around the rig's place.
struct MissionCamera {
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};
MissionCamera missionCamera(World& world);

// The boss trigger `y` up the layout: tagged "BossTrigger", a line across the battlefield that
// stops `scrolling`, with its screen-clearing `blast` set off low on the screen. The zone still
// gives it the spawners, the mock-up, the boss and its backgrounds.
BossTrigger& bossTrigger(Entity& layout, PowerAndEnemyScrolling& scrolling, float y,
                         const TemplateRef& blast);

// `count` spawn points named `name`0.. spread evenly from x = -2 to 2 at height `y`, every other
// one `stagger` higher.
std::vector<Handle<Entity>> spawnPoints(World& world, const std::string& name, float y, int count,
                                        float stagger = 0.0f);
// A wave spawner playing `waves` in turn at `points`, `pause` seconds before each wave.
Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause);

// Hands out `pickUps` in turn, every `interval` seconds, near the top of the screen.
void powerUpHandOut(World& world, const PickUps& pickUps, float interval);

// The approach's panels on `canvas`: "MISSION COMPLETE" (or `completeTitle`), which calls the
// trigger's transition two seconds after it shows, then the boss warning (`warning`) in
// `warningColor`. Returns the warning panel.
Entity& approachPanels(Entity& canvas, BossTrigger& trigger, glm::vec4 warningColor,
                       const std::string& completeTitle = "MISSION COMPLETE",
                       const std::string& warning = "WARNING: BOSS");

// The boss fight's background ("bossBG"): one long strip of eleven tiles, 9.8 units apart, that
// slides along its own backward axis at `speed` (`BossBGScroll`). The entity is tipped so that axis
// points down the screen and its tiles tipped back flat; it jumps back after 49 units, five tiles,
// so `paint` draws each tile by its shade, 0 to 4, for the seam not to show.
Entity& bossStrip(World& world, float speed, const std::function<void(Entity& tile, int shade)>& paint);

// The scene's sun, drawn over the battlefield as a shade of `shadeColor` that deepens as it dims.
LightDimmer& dimmingSun(World& world, glm::vec4 shadeColor);

}  // namespace iw::kit
