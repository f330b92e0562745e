#pragma once
// Invader gun firing every 15 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot8 final : public InvaderGun {
public:
    InvaderShoot8() : InvaderGun(15) {}
};

}  // namespace iw
