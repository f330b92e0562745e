#pragma once
// The four pick-ups (heart, shot, bomb, star).

#include "content/kit/effects.h"
#include "engine/core/template.h"

namespace iw::kit {

// A dropped or handed-out one (`drifts`) drifts down the screen; a placed one rides the layout.
struct PickUps {
    TemplateRef heart, shot, bomb, star;
};

PickUps pickUps(const Effects& fx, bool drifts);

}  // namespace iw::kit
