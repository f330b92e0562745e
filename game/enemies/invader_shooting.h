#pragma once
// Invader gun whose interval is drawn once at creation: a whole number of seconds, 5 to 24.

#include "game/enemies/invader_gun.h"

namespace iw {

class InvaderShooting final : public InvaderGun {
public:
    int maxInt = 0;   // lower end of the interval draw, seconds; set to 5 at creation
    int minInt = 0;   // upper end of the draw (never drawn itself), seconds; set to 25 at creation

private:
    int interval() override;
};

}  // namespace iw
