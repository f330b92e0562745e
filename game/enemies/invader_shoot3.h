#pragma once
// Invader gun firing every 9 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot3 final : public InvaderGun {
public:
    InvaderShoot3() : InvaderGun(9) {}
};

}  // namespace iw
