/*
 * All six barrels fire in the same call, so a volley has no stagger, and every shot gets the same
 * 3 s lifetime.
 */
#include "game/enemies/ground_enemy_two_shooting.h"

namespace iw {

void GroundEnemyTwoShooting::volley() {
    fireFrom(bulletTemplate, firePoint, bulletLifetime);
    fireFrom(bulletTemplateTwo, firePointTwo, bulletLifetime);
    fireFrom(bulletTemplateThree, firePointThree, bulletLifetime);
    fireFrom(bulletTemplateFour, firePointFour, bulletLifetime);
    fireFrom(bulletTemplateFive, firePointFive, bulletLifetime);
    fireFrom(bulletTemplateSix, firePointSix, bulletLifetime);
}

}  // namespace iw
