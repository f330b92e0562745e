#pragma once
// One tutorial balloon: bursts when its hits run out (shots and bomb blasts), and ends the run when
// the ship flies into it.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class BGScroll;
class SpriteAnimator;

class BaloonManager final : public Component {
public:
    TemplateRef impactParticle;           // burst effect
    Handle<Entity> baloonHitIMG;          // the entity tagged "BaloonHitIMG", found at creation
    Handle<BGScroll> bgScroll;            // from the entity tagged "Background"
    Handle<Entity> player;                // the entity tagged "Player"
    Handle<SpriteAnimator> anim;          // animation controller of baloonHitIMG
    int balloonHealth = 0;                // hits left; set to givenBaloonHealth at creation
    int givenBaloonHealth = 1;            // hits a balloon takes

private:
    void onCreate() override;
    void frameTick() override;
    void onContact(Entity& other) override;

    void Burst();

    Handle<AudioManager> audioManager;
};

}  // namespace iw
