#pragma once
// Circles for ever over four points near the top of the screen.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class BigHelivcopterMovement final : public WaypointFlyer {
public:
    BigHelivcopterMovement();

private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
