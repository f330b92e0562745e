#pragma once
// The citadel's gun platform: a ranged fighter (`RangedEnemyMovement`) that hovers near the top,
// keeps sideways away from the ship with its side thrusters and fires aimed bullets from a turret,
// tethered to the fortress's centre spine by a trail pinned to x = 0 (`XAxisTrail`).

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

struct RangedFighterTuning {
    int health = 10;            // hit points
    float hoverTime = 17.0f;    // seconds of hovering before it leaves downward
    float shotEvery = 1.8f;     // seconds between aimed shots
    float speed = 3.0f;         // units per second, every move
};

// The template captures the three record arguments by reference: keep them alive with the scene.
TemplateRef rangedFighter(const Effects& fx, const PickUps& drops, const Shots& shots, RangedFighterTuning tuning = {});

}  // namespace iw::kit
