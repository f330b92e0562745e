#pragma once
// Invader gun firing every 13 s.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShoot6 final : public InvaderGun {
public:
    InvaderShoot6() : InvaderGun(13) {}
};

}  // namespace iw
