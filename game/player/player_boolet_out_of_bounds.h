#pragma once
// Removes a shot of the ship's gun once it has left the top of the screen.

#include "engine/core/component.h"

namespace iw {

class PlayerBooletOutOfBounds final : public Component {
public:
    float outOfBounds = 5.4f;  // height above which the shot is removed, world units

private:
    void frameTick() override;
};

}  // namespace iw
