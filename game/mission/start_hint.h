#pragma once
// The start panel's line on how to fly: drag, or the steering keys, as the saved control scheme
// ("ControlNumber") and the player's key bindings have it. Kept up to date while it shows, so a
// scheme changed on the panel's own CONTROLS reads right at once.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace iw {

struct KeyBindings;

class StartHint final : public Component {
public:
    Handle<TextWidget> hintText;   // the line it writes

    // The line for a scheme (0 none yet, 1 free roam, 2 left-right) and the player's keys.
    static std::string line(int controlNumber, const KeyBindings& bindings);

private:
    void onCreate() override;
    void frameTick() override;
    void refresh();
};

}  // namespace iw
