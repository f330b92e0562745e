#pragma once
// Invader gun firing every 6 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot1 final : public InvaderGun {
public:
    InvaderShoot1() : InvaderGun(6) {}
};

}  // namespace iw
