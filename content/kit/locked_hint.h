#pragma once
// Says why a control is locked: shows a hint while its button is not interactable.

#include "engine/core/component.h"

namespace iw {

class Button;

class LockedHint final : public Component {
public:
    Handle<Button> button;  // the control the hint explains
    Handle<Entity> hint;    // shown while the button is not interactable

private:
    void lateTick() override;
};

}  // namespace iw
