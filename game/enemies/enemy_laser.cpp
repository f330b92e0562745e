/*
 * Each volley is a single fireFrom call whose returned shot is ignored.
 */
#include "game/enemies/enemy_laser.h"

namespace iw {

void EnemyLaser::volley() { fireFrom(bulletTemplate, firePoint, bulletLifetime); }

}  // namespace iw
