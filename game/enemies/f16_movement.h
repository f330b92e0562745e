#pragma once
// Loops down the screen through three points and back to the top.

#include "game/enemies/waypoint_flyer.h"

namespace iw {

class F16Movement final : public WaypointFlyer {
public:
    F16Movement();

private:
    void onCreate() override;
    void frameTick() override;
};

}  // namespace iw
