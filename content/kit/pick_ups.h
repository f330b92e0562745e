#pragma once
// The four pick-ups (heart, shot, bomb, star).

#include <string>

#include "content/kit/effects.h"
#include "engine/core/template.h"

namespace iw::kit {

// A dropped or handed-out one (`drifts`) drifts down the screen; a placed one rides the layout.
// Either kind leaves once below the bottom of the battlefield.
struct PickUps {
    TemplateRef heart, shot, bomb, star;
};

// Templates "heartUp", "shotUp", "bombUp", "starUp" with `nameSuffix` appended ("Drop" by default
// for drifting ones). The templates capture `fx` by reference.
PickUps pickUps(const Effects& fx, bool drifts, const std::string& nameSuffix = "");

}  // namespace iw::kit
