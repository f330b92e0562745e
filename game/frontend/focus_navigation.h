#pragma once
// Keyboard and gamepad navigation of a screen's buttons: the arrow keys, the d-pad and a flick of
// the left stick move the focus (engine/ui/ui_focus.h), Enter and pad A press the focused button as
// a tap would. A pointer press hides the focus until the keys or a pad navigate again.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class FocusNavigation final : public Component {
public:
    // A mission's canvas: navigation only while a panel is up, so the arrows steer the ship otherwise.
    bool onlyOverPanels = false;

    // How far the stick must be pushed along an axis to move the focus, and back to let it move again.
    static constexpr float kFlick = 0.6f;
    static constexpr float kFlickRelease = 0.3f;

private:
    void onCreate() override;
    void frameTick() override;

    glm::ivec2 flicked{0};   // the stick direction that has moved the focus and not yet come back
};

}  // namespace iw
