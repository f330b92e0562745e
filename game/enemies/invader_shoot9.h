#pragma once
// Invader gun firing every 17 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot9 final : public InvaderGun {
public:
    InvaderShoot9() : InvaderGun(17) {}
};

}  // namespace iw
