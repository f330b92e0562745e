/*
 * Each volley fires the barrels in order; an unset template throws, so barrels after it stay
 * silent.
 */
#include "game/enemies/enemy_laser_threeway.h"

namespace iw {

void EnemyLaserThreeway::volley() {
    fireFrom(bulletTemplate, firePoint, bulletLifetime);
    fireFrom(bulletTemplateTwo, firePointTwo, bulletLifetime);
    fireFrom(bulletTemplateThree, firePointThree, bulletLifetime);
}

}  // namespace iw
