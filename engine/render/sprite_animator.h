#pragma once
// A sprite animation controller as data: the named triggers it has received; the front end plays
// the matching animation. Enabled and disabled through the component flag.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace iw {

class SpriteAnimator final : public Component {
public:
    struct Fired {
        std::string name;
        long long frame;  // world frame number
        bool whileLive;   // false when fired at a disabled or inactive controller
    };

    std::string controller;  // animation set id the front end plays ("" = none)

    // Records the trigger, also when the controller is not live (it then plays when enabled).
    void setTrigger(std::string name);

    const std::vector<Fired>& triggers() const { return fired; }
    // The last trigger's name, or "".
    const std::string& lastTrigger() const;
    int triggerCount(std::string_view name) const;
    void clearTriggers() { fired.clear(); }

private:
    std::vector<Fired> fired;
};

}  // namespace iw
