#pragma once
// The multi-stage boss: a machine that sheds its armour twice as its health falls (at 130 and 60),
// each time with new body parts, new guns on them and a faster waypoint flight.

#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "engine/core/world.h"

namespace iw {
class BossFiveShooting;
class BossOneHealth;
class Camera;
}

namespace iw::kit {

struct BossFive {
    Entity* entity = nullptr;             // the body tagged "BossOne"
    BossOneHealth* health = nullptr;
    BossFiveShooting* shooting = nullptr;
};

// Creates the multi-stage boss into `world` at the top of the screen: its body, the seven parts
// the stages switch (`brain`, `vrat`, `ramena`, `ruke`, `rukeDva`, `vrtuljak`, `crveno`), their
// guns, the three stage movements with their waypoints, its `BossOneHealth` (220 hit points) and
// its floating health bar, which follows it through `camera`. `fx` and `shots` must outlive the
// scene (the boss's bullets capture them); `shots.aimed` arms the stage-two arms.
// With `active` false the boss is created switched off, for a scene that brings it on later by
// activating `entity` (a boss rush); a mission's boss trigger switches it off by itself. Its
// creation steps run when it is first active: full health, stage one.
BossFive buildBossFive(World& world, const Effects& fx, const Shots& shots, const TemplateRef& blast,
                       CameraShake& cameraShake, Camera& camera, bool active = true);

}  // namespace iw::kit
