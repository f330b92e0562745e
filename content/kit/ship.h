#pragma once
// The player ship.

#include <memory>

#include "content/kit/effects.h"
#include "engine/core/world.h"

namespace iw {
class Bomb;
class HealthManager;
class NewPlayerMovement;
class PlayerFireController;
}

namespace iw::kit {

// The player ship: health, both movement schemes, the roll, the gun and the bomb, with its model,
// fire points and effects. The mission sets `health.scrolling` and the HUD references.
struct Ship {
    Entity* entity = nullptr;
    HealthManager* health = nullptr;
    NewPlayerMovement* sideMovement = nullptr;
    PlayerFireController* gun = nullptr;
    Bomb* bomb = nullptr;
    Entity* shadow = nullptr;
};

Ship buildShip(World& world, const std::shared_ptr<Effects>& fx, const TemplateRef& shot, const TemplateRef& missile,
               const TemplateRef& blast, CameraShake& cameraShake);

}  // namespace iw::kit
