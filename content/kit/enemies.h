#pragma once
// The ordinary enemies: what every one carries, hull looks, and one template per enemy kind.

#include <string>

#include "content/kit/effects.h"
#include "content/kit/pick_ups.h"
#include "content/kit/shots.h"
#include "engine/core/entity.h"

namespace iw::kit {

// What every ordinary enemy carries: tag, trigger, hit points with drops and score, ramming,
// falling off the bottom and the shield's reaction.
void enemyBody(Entity& root, int health, float radius, const Effects& fx, const PickUps& drops);
// A hull pointing down the screen: a model child (which movers bank) with the drawn parts below it;
// drawn as the sprites `spriteId` (fuselage) and `spriteId`_wing.
Entity& hull(Entity& root, glm::vec4 color, glm::vec2 size, const std::string& spriteId);
// A helicopter's hull: a round model child with its rotor blade across it (sprites `spriteId` and
// `spriteId`_rotor).
Entity& rotorHull(Entity& root, glm::vec4 color, float diameter, glm::vec2 rotorSize,
                  const std::string& spriteId);

struct Enemies {
    TemplateRef diver, weaver, f16, spaceFighter, helicopter, bigHelicopter, ringShip, magnetBomb, smallAsteroid,
        bigAsteroid;
};

// The templates capture the three arguments by reference: keep them alive with the scene.
Enemies enemies(const Effects& fx, const PickUps& drops, const Shots& shots);

// A dormant ground tank of the layout; an armed one turns its turret on the ship and fires aimed bullets.
void tank(Entity& group, const std::string& name, glm::vec3 localPosition, const Effects& fx, const PickUps& drops,
          const TemplateRef& aimedBullet = nullptr, float every = 0.0f);

}  // namespace iw::kit
