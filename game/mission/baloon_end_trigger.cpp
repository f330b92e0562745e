#include "game/mission/baloon_end_trigger.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"
#include "game/presentation/bg_scroll.h"

namespace iw {

void BaloonEndTrigger::onCreate() {
    triggeredInt = 0;
    findPanel();
    Handle<Entity> backgroundEntity = findTagged("Background");
    bgScroll = backgroundEntity->get<BGScroll>();
}

// Only an active panel is found; one the director has not shown yet is looked up again at the stop.
void BaloonEndTrigger::findPanel() {
    baloonEndIMG = findTagged("BalloonEndIMG");
    animTwo = baloonEndIMG ? baloonEndIMG->get<SpriteAnimator>() : nullptr;
}

void BaloonEndTrigger::onContact(Entity& other) {
    if (!other.compareTag("Player") || triggeredInt > 0) return;
    if (!animTwo) findPanel();
    bgScroll->scrollSpeed = 0.0f;
    animTwo->setEnabled(true);
    triggeredInt += 1;
    start(RemoveBaloons());
}

Sequence BaloonEndTrigger::RemoveBaloons() {
    co_await wait(kRemoveDelay);
    // The whole group goes, whatever balloons are left in it.
    baloonHolder->setActive(false);
}

}  // namespace iw
