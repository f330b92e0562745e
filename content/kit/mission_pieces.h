#pragma once
// Pieces most missions build alike: the templates they draw from, the camera rig with its shake,
// spawn markers, wave spawners, the boss trigger on the layout, the pick-up hand-out, and the boss
// approach's panels with the light that drops for the fight.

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
class PowerAndEnemyScrolling;
}  // namespace iw

namespace iw::kit {

// What a mission's sound registry holds: every sound the mission frame, the ship, the kit's
// enemies and a boss fight play.
inline const std::vector<std::string> kMissionSounds{
    "Button", "Theme",        "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",  "BossFlyBy",
    "Menu",   "EnemyExplode", "EnemyHit",  "LifeUp",        "BombUp",           "ShieldHit", "Special"};

// The templates a mission draws from: effects, pick-ups placed in the layout, dropped by kills and
// handed out, the enemies' shots and kinds, the player's blast, shot and missile. The shared ones
// are kept alive with the scene (the templates built from them capture them).
struct MissionKit {
    std::shared_ptr<Effects> fx;
    PickUps placed;
    std::shared_ptr<PickUps> dropped;
    std::shared_ptr<PickUps> handedOut;
    std::shared_ptr<Shots> shots;
    std::shared_ptr<Enemies> kinds;
    TemplateRef blast, shot, missile;
};

MissionKit missionKit(World& world);

struct MissionCamera {
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

// The main camera on a rig, so the shake moves it about the rig's place.
MissionCamera missionCamera(World& world);

// Entities named `name` at (x, y) for each x: spawn points and the like.
std::vector<Handle<Entity>> markers(World& world, const std::string& name, const std::vector<float>& xs,
                                    float y);

// A wave spawner entity feeding `waves` at `points`, `pause` seconds before each wave.
Entity& waveSpawner(World& world, const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves,
                    const std::vector<Handle<Entity>>& points, float pause);

// The boss trigger at layout height `y`: it stops `scrolling` when the ship reaches it and clears
// the screen with `blast` at the bottom. The scene gives it the spawners, the mock-up, the boss
// and its backgrounds; `approachPanels` gives it its panels.
BossTrigger& layoutBossTrigger(World& world, Entity& layout, PowerAndEnemyScrolling& scrolling, float y,
                               const TemplateRef& blast);

// Hands out one of `handedOut` every `interval` seconds at one of `points`.
void powerUpHandOut(World& world, const PickUps& handedOut, const std::vector<Handle<Entity>>& points,
                    float interval);

// The approach's panels on `canvas`: "MISSION COMPLETE", which calls the trigger's transition two
// seconds after it shows, and the boss warning, half a second into which the light drops to the
// fight's level, drawn as a shade of colour `shade` over the battlefield.
void approachPanels(World& world, Entity& canvas, BossTrigger& trigger, glm::vec3 shade);

}  // namespace iw::kit
