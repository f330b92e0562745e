#include "game/mission/baloon_trigger.h"

#include "game/presentation/bg_scroll.h"

namespace iw {

BaloonTrigger::BaloonTrigger() {
    // The first balloon panel's button calls it by name.
    defineOperation("ContinueScroll", [this] { ContinueScroll(); });
}

void BaloonTrigger::onCreate() { triggeredInt = 0; }

void BaloonTrigger::onContact(Entity& other) {
    if (!other.compareTag("Player") || triggeredInt > 0) return;
    bgScroll->scrollSpeed = 0.0f;
    baloonTrigeredIMG->setActive(true);
    triggeredInt += 1;
}

void BaloonTrigger::ContinueScroll() { bgScroll->scrollSpeed = 1.0f; }

}  // namespace iw
