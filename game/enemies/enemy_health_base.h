#pragma once
// Hit points, death, drop and score shared by ordinary enemies and big asteroids. Damage only
// lowers `health`; the death happens in the next frame tick that finds it at 0 or below, so any
// number of hits within one frame give one death, one score award and at most one pick-up.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;
class ScoreManager;

class EnemyHealthBase : public Component {
public:
    int health = 0;                       // hit points; the enemy dies in the first frame tick that finds 0 or below
    TemplateRef impactParticle;           // explosion effect spawned at death
    TemplateRef healthUp;                 // heart pick-up (carries the tag "HeartUp")
    TemplateRef shotUp;                   // shot-level pick-up ("ShotUp")
    TemplateRef bombUp;                   // bomb pick-up ("BombUp")
    TemplateRef starUp;                   // star pick-up ("StarUp")
    int randomNumber = 0;                 // drop number, drawn once at creation from 0 .. powerUpBroj - 1
    Handle<Entity> healthUpPlus;          // at death: a heart pick-up already on the battlefield, or none
    Handle<Entity> shotUpPlus;            // at death: a shot pick-up already on the battlefield, or none
    Handle<Entity> bombUpPlus;            // at death: a bomb pick-up already on the battlefield, or none
    Handle<Entity> starUpPlus;            // at death: a star pick-up already on the battlefield, or none
    int powerUpBroj = 40;                 // size of the range the drop number is drawn from
    int randomScore = 0;                  // points awarded at death, drawn once at creation: 3 .. 7
    Handle<ScoreManager> scoreManager;    // the scene's score keeper, looked up at creation

    // Lowers health and nothing else the game reads (no clamp, no sound; the hit flashes white);
    // the death waits for the frame tick.
    void TakeDamage(int damageToTake);

private:
    void onCreate() override;
    void frameTick() override;

    // Leaves at most one pick-up, of a kind not already on the battlefield.
    void DropPowerUp();
    // Runs after the explosion effect and before the removal (the big asteroid breaks apart here).
    virtual void BreakApart() {}

    Handle<AudioManager> audioManager;
};

}  // namespace iw
