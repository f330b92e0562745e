#pragma once
// Invader formations: a holder that sweeps across the view and steps down at each edge, with rows
// of blocky invaders that ride along, each waiting its own time before it dives, each carrying one
// of the invader guns.

#include <string>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/template.h"

namespace iw::kit {

// How a formation is laid out and how it flies.
struct FormationPlan {
    std::string name;        // template name
    int rows = 2;            // rows of invaders, the lowest first
    int columns = 4;         // invaders per row
    float sweepSpeed = 2;    // the holder's sideways speed, units per second
    float diveSpeed = 3;     // each invader's dive speed, units per second
    bool startLeft = false;  // the first sweep goes left
    int firstGun = 0;        // which gun the first member carries; the others follow in turn
};

// The invader guns in the order members take them: InvaderShoot1 .. InvaderShoot10, then
// InvaderShooting with its drawn interval.
inline constexpr int kInvaderGunKinds = 11;

// A formation template: a holder with `SpaceInvaderHolderMovement` and its rows of invaders
// (`SpaceInvaderMovement`, one invader gun each, the body of every ordinary enemy). The holder
// leaves once its last member is gone. The three references are captured: keep them alive with
// the scene.
TemplateRef invaderFormation(const FormationPlan& plan, const Effects& fx, const PickUps& drops,
                             const Shots& shots);

}  // namespace iw::kit
