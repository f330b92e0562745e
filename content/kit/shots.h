#pragma once
// Projectiles: the player's shot and missile, the enemies' bullets, and guns that fire them.

#include <string>

#include "content/kit/effects.h"
#include "engine/core/entity.h"
#include "engine/core/template.h"

namespace iw::kit {

TemplateRef playerShot(const Effects& fx);
TemplateRef playerMissile(const Effects& fx);
// A straight bullet along its fire point's up axis; `outOfBounds` removes it below the screen.
TemplateRef enemyBullet(const Effects& fx, const std::string& name, float speed, float size, bool outOfBounds);

// The enemies' projectiles, one template per kind of shot.
struct Shots {
    TemplateRef laser, heavyLaser, aimed, round, missile, magnetBlast;
};

Shots shots(const Effects& fx);

// A fire point: shots fly along its up axis, so 0 degrees points down the screen.
Entity& gunPoint(Entity& parent, const std::string& name, glm::vec3 local, float degreesOffDown = 0.0f);
// An `EnemyLaser` on `root` firing `bullet` from a fire point at `at` every `every` seconds.
void laserGun(Entity& root, const Effects& fx, const TemplateRef& bullet, glm::vec3 at, float every);

}  // namespace iw::kit
