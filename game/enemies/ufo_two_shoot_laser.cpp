/*
 * Fires one beam per volley and keeps a handle to the newest.
 */
#include "game/enemies/ufo_two_shoot_laser.h"

namespace iw {

void UFOTwoShootLaser::volley() { bulletGO = fireFrom(bulletTemplate, firePoint, bulletLifetime); }

}  // namespace iw
