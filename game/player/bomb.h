#pragma once
// The ship's bombs: up to 3 in stock, dropped by the bomb key (B unless the player rebinds it)
// or the on-screen button once the
// cool-down has run out. Each launches a blast upwards, shakes the camera and shows the blast
// effects on the ship for 2.5 s.

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "game/presentation/camera_shake.h"

namespace iw {

class AudioManager;
class Image;
class RichText;

class Bomb final : public Component {
public:
    static constexpr int stockLimit = 3;            // bombs the ship can carry
    static constexpr float blastEffectTime = 2.5f;  // seconds the blast effects stay on the ship

    Handle<Entity> firePoint;            // where the blast starts (scene)
    TemplateRef regularBomb;             // the blast: tag "Bomb", BombDamage (scene)
    float fireWait = 0.0f;               // cool-down between bombs, seconds (scene)
    float fireWaitSeconds = 0.0f;        // seconds until the next bomb may go; keeps falling below 0
    Handle<Entity> bombParticleOne;      // blast effects on the ship (scene)
    Handle<Entity> bombParticleTwo;
    Handle<Entity> bombParticleThree;
    int bombCount = 3;                   // bombs in stock; pick-ups add to it
    int maxBombCount = 0;                // stock at creation; not used further
    Handle<Image> imageCooldown;         // radial cool-down dial: full right after a bomb (scene)
    Handle<RichText> bombCountTxt;       // stock display, "x" and the count (scene)
    bool isCooldown = false;             // not used
    Handle<CameraShake> cameraShake;     // not used: the shake is looked up when a bomb goes
    CameraShake::Properties testProperties;   // the shake of each bomb (scene)

    // The on-screen bomb button.
    void ShootBomb();

private:
    void onCreate() override;
    void frameTick() override;

    // One pass of the bomb logic; a button press plays "Special" when the bomb goes.
    void tick(bool pressed, bool fromButton);
    void DropBomb();
    Sequence hideBlastEffects();

    Handle<AudioManager> audioManager;
    Key bombKey = Key::B;   // the player's binding, read at creation
};

}  // namespace iw
