/*
 * One volley sends the same shot from both barrels.
 */
#include "game/enemies/tank_two_shoot.h"

namespace iw {

void TankTwoShoot::volley() {
    fireFrom(bulletTemplate, firePoint, bulletLifetime);
    fireFrom(bulletTemplate, firePointTwo, bulletLifetime);
}

}  // namespace iw
