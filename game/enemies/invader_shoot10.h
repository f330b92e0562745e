#pragma once
// Invader gun firing every 20 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot10 final : public InvaderGun {
public:
    InvaderShoot10() : InvaderGun(20) {}
};

}  // namespace iw
