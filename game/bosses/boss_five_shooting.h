#pragma once
// The fifth boss's brain: fires a mix of two shots while healthy and a faster-timed third shot at
// low health, and twice changes shape as its health falls (at 130 and at 60): "Transformation",
// three explosions, a new set of visible body parts and a new movement.

#include "engine/core/component.h"
#include "game/bosses/boss_one_health.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class BossFiveMovementOne;
class BoseFiveMovementTwo;
class BossFiveMovementThree;

class BossFiveShooting final : public Component {
public:
    TemplateRef bulletTemplate;              // bullet of the first shot
    TemplateRef bulletTemplateTwo;           // bullet of the second shot
    TemplateRef bulletTemplateThree;         // bullet of the low-health shot
    Handle<Entity> firePoint;                // muzzle of the first and the low-health shot
    Handle<Entity> explosionPoint;           // transformation explosions appear here,
    Handle<Entity> explosionPointTwo;        // here
    Handle<Entity> explosionPointThree;      // and here
    Handle<Entity> firePointThree;           // muzzle of the second shot
    BossHealthRef bossHealth;                // the boss whose health is watched
    float shootSpeed = 0.0f;                 // countdown length between shots while health is above 100
    float shootSpeedTime = 0.0f;             // the countdown
    int randomNb = 0;                        // draw 0..9 picking the next healthy shot: 3 and 7 are the second
    float destructionTime = 3.0f;            // not read
    TemplateRef shootParticle;               // muzzle flash spawned with every bullet
    TemplateRef explosionParticle;           // explosion at the first and third explosion point
    TemplateRef explosionParticleTwo;        // explosion at the second explosion point
    Handle<Entity> brain;                    // body parts shown or hidden per stage
    Handle<Entity> vrat;
    Handle<Entity> ramena;
    Handle<Entity> ruke;
    Handle<Entity> rukeDva;
    Handle<Entity> vrtuljak;
    Handle<Entity> crveno;
    Handle<BossFiveMovementOne> movementOne;       // movement of stage 1
    Handle<BoseFiveMovementTwo> movementTwo;       // movement of stage 2
    Handle<BossFiveMovementThree> movementThree;   // movement of stage 3
    bool pokreniJednom = false;              // true once stage 2 has started
    bool pokreniJednomDva = false;           // true once stage 3 has started

    static constexpr float healthyFireHealth = 100.0f;   // above this: first and second shot
    static constexpr float stageTwoHealth = 130.0f;      // at or below: stage 2
    static constexpr float stageThreeHealth = 60.0f;     // at or below: stage 3
    static constexpr float shootLifetime = 3.0f;         // seconds a first-shot bullet lives
    static constexpr float shootThreeLifetime = 1.0f;    // seconds a low-health bullet lives

    // First shot from firePoint.
    void Shoot();
    // Second shot from firePointThree.
    void ShootTwo();
    // Low-health shot from firePoint.
    void ShootThree();

private:
    void onCreate() override;
    void frameTick() override;

    // Sound, explosions, body parts and movement of a new stage (2 or 3).
    void StartStage(int stage);

    Handle<AudioManager> audioManager;           // on the entity tagged "SceneManager"
};

}  // namespace iw
