#pragma once
// A hint that shows its arrows when created and hides them for good 5 seconds later.

#include "engine/core/component.h"

namespace iw {

class AimHereOffOn final : public Component {
public:
    Handle<Entity> aimHereStrelice;       // the hint arrows

    static constexpr float kShowTime = 5.0f;   // seconds the arrows stay up

private:
    void onCreate() override;
    void frameTick() override;

    Sequence HideLater();

    bool timeIsUp = false;   // from 5 s on, every tick hides the arrows again
};

}  // namespace iw
