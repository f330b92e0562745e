#pragma once
// Invader gun firing every 10 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot4 final : public InvaderGun {
public:
    InvaderShoot4() : InvaderGun(10) {}
};

}  // namespace iw
