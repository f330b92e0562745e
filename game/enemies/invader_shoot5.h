#pragma once
// Invader gun firing every 11 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot5 final : public InvaderGun {
public:
    InvaderShoot5() : InvaderGun(11) {}
};

}  // namespace iw
