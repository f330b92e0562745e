#pragma once
// Invader gun firing every 14 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot7 final : public InvaderGun {
public:
    InvaderShoot7() : InvaderGun(14) {}
};

}  // namespace iw
