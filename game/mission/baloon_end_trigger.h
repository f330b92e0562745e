#pragma once
// The balloon-end station: the ship flying in stops the scroll, starts the panel's animation and,
// 0.2 s later, takes away the balloon group it belongs to. Fires once.

#include "engine/core/component.h"

namespace iw {

class BGScroll;
class SpriteAnimator;

class BaloonEndTrigger final : public Component {
public:
    Handle<BGScroll> bgScroll;            // found at creation on the entity tagged "Background"
    Handle<Entity> baloonEndIMG;          // found at creation: the entity tagged "BalloonEndIMG"
    int triggeredInt = 0;                 // times the zone has fired; it fires only while 0
    Handle<SpriteAnimator> animTwo;       // the animation controller of baloonEndIMG
    Handle<Entity> baloonHolder;          // the balloon group this station removes (scene or template)

    static constexpr float kRemoveDelay = 0.2f;   // seconds from the stop to the group's removal

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    void findPanel();
    Sequence RemoveBaloons();
};

}  // namespace iw
