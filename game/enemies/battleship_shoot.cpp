/*
 * Fires one barrel per volley, then flips nowShooting so the other is next.
 */
#include "game/enemies/battleship_shoot.h"

namespace iw {

void BattleshipShoot::volley() {
    fireFrom(bulletTemplate, nowShooting ? firePoint : firePointTwo, bulletLifetime);
    nowShooting = !nowShooting;
}

}  // namespace iw
