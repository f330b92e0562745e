#pragma once
// The zeppelin station: the ship flying in stops the scroll, starts the zeppelin panel's animation
// and hides the bomb button. Fires once.

#include "engine/core/component.h"

namespace iw {

class BGScroll;
class SpriteAnimator;

class ZeppelinScript final : public Component {
public:
    bool zeppelinIsTriggered = false;     // set by the ship's first contact
    int triggeredInt = 0;                 // times the zone has fired; it fires only while 0
    Handle<SpriteAnimator> animThree;     // animation controller of zeppelinIMG
    Handle<BGScroll> bgScroll;            // from the entity tagged "Background"
    Handle<Entity> zeppelinIMG;           // the entity tagged "Zeppellin": the zeppelin instruction panel
    Handle<Entity> bombBTN;               // the entity tagged "BombBTN"

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    void findPanels();
};

}  // namespace iw
