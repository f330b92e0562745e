#pragma once
// The second boss: a battle-submarine surfaced at sea, with bow guns, a heavy deck cannon and two
// deck guns that rise as it weakens; and its mock-up, which dives past the ship during the approach.

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"

namespace iw {
class BossOneHealth;
}

namespace iw::kit {

struct BossTwo {
    Entity* entity = nullptr;
    BossOneHealth* health = nullptr;
};

// Creates the boss into `world`: the body tagged "BossOne" with its `BossOneHealth` (260 hit
// points), its waypoint flight (`BossOneMovement`) over the upper half of the screen, its gun
// (`BossOneShooting`) and two deck guns as its satellites (`ActivateSatelites`, `DestroySatelite`):
// an aimed turret that rises at 100 health and a six-barrel fan at 60. `active` false creates it
// switched off, for a scene that brings it on later by activating `entity` (a boss trigger
// switches its boss off at creation either way). `fx` and `shots` must outlive the scene; `blast`
// is the bomb blast of its death. Its health needs the bar below it, which the scene adds with
// `bossHealthBar` (content/kit/boss_one.h) on the scene's camera.
BossTwo buildBossTwo(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                     CameraShake& cameraShake, bool active = true);

// The approach's mock-up (for `BossTrigger.bossOneMockUp`): the boss's dark shape sliding down into
// the sea while water splashes up at four points along its hull (`BossTwoMockupDiving`).
Entity& buildBossTwoMockUp(World& world);

}  // namespace iw::kit
