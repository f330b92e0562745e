#include "content/kit/locked_hint.h"

#include "engine/ui/button.h"

namespace iw {

// A late tick: the frame's clicks and ticks have settled whether the control is open.
void LockedHint::lateTick() {
    const bool locked = !button->interactable;
    if (hint->activeSelf() != locked) hint->setActive(locked);
}

}  // namespace iw
