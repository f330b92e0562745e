#include "game/mission/zeppelin_script.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"
#include "game/presentation/bg_scroll.h"

namespace iw {

void ZeppelinScript::onCreate() {
    zeppelinIsTriggered = false;
    triggeredInt = 0;
    findPanels();
    Handle<Entity> backgroundEntity = findTagged("Background");
    bgScroll = backgroundEntity->get<BGScroll>();
}

// Lookups find active entities only. The director hides the bomb button when the scene starts and
// shows it with the second balloon group, so a zone created after the director finds it only at
// the stop; the same goes for a panel the director had not shown yet.
void ZeppelinScript::findPanels() {
    if (!zeppelinIMG || !animThree) {
        zeppelinIMG = findTagged("Zeppellin");
        animThree = zeppelinIMG ? zeppelinIMG->get<SpriteAnimator>() : nullptr;
    }
    if (!bombBTN) bombBTN = findTagged("BombBTN");
}

void ZeppelinScript::onContact(Entity& other) {
    if (!other.compareTag("Player") || triggeredInt > 0) return;
    findPanels();
    zeppelinIsTriggered = true;
    bgScroll->scrollSpeed = 0.0f;
    animThree->setEnabled(true);
    // Not found even now: the button is hidden already.
    if (bombBTN) bombBTN->setActive(false);
    triggeredInt += 1;
}

}  // namespace iw
