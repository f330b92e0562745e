#pragma once
// Invader gun firing every 7 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot2 final : public InvaderGun {
public:
    InvaderShoot2() : InvaderGun(7) {}
};

}  // namespace iw
