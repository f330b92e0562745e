#pragma once
// The teleporting enemies: the blinker (`TeleporterEnemy`), which jumps between its upper and lower
// areas and fires as it goes, the phase saucer (`TeleporterUFO`), which lays a mine at every
// departure, the mines themselves, and the warp flashes that remove themselves.

#include <string>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

// A flat flash (a ring or a disc sprite; a disc of `color` without it) that shows for `seconds` of
// game time and then removes itself through `SelfDestructScript`.
TemplateRef timedFlash(const std::string& name, const std::string& spriteId, glm::vec4 color, float size,
                       float seconds, int layer = 30);

struct Teleporters {
    TemplateRef blinker;       // TeleporterEnemy: six jumps, a laser every few seconds
    TemplateRef phaseSaucer;   // TeleporterUFO: nine jumps, a mine left at each departure
    TemplateRef mine;          // what the saucer leaves: drifts down, fires once, burns out
};

// How hard the zone makes them.
struct TeleporterTuning {
    float blinkerShotMin = 5.0f;   // seconds between a blinker's shots, shortest
    float blinkerShotMax = 7.0f;   // and longest
    float mineShotEvery = 2.0f;    // seconds from a mine's appearance to its shot
    float mineLifetime = 4.0f;     // seconds before a mine burns out
};

// The templates capture the three record arguments by reference: keep them alive with the scene.
Teleporters teleporters(const Effects& fx, const PickUps& drops, const Shots& shots, TeleporterTuning tuning = {});

}  // namespace iw::kit
