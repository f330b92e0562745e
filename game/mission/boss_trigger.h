#pragma once
// The trigger at the end of a mission's wave phase: when the ship reaches it, spawners go off,
// the layout stops, a bomb clears the screen, the boss mock-up flies past and the mission-complete
// panel shows; BossTranstion then brings on the boss fight.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

class BossTrigger final : public Component {
public:
    BossTrigger();

    bool stopScrolling = false;            // true from the ship's contact on; stops the layout and guards the contact
    Handle<Entity> enemySpawnerOne;        // wave spawner entities, switched off at the contact
    Handle<Entity> enemySpawnerTwo;
    Handle<Entity> enemySpawnerThree;
    Handle<Entity> firePoint;              // where the clearing bomb blast appears
    TemplateRef regularBomb;               // the bomb blast
    Handle<Entity> bossOneMockUp;          // flies past from 1 s to 3 s after the contact
    Handle<Entity> missionCompleteIMG;     // panel shown 3.2 s after the contact
    Handle<Entity> bossTransition;         // panel shown between the mission-complete panel and the fight
    Handle<Entity> clouds;                 // cloud layer of the boss fight
    Handle<Entity> bossBG;                 // boss-fight background
    Handle<Entity> boss;                   // the boss, kept inactive until the fight
    bool bossIsTrigered = false;           // true from the mission-complete panel until the transition starts
    bool bossIsTrigeredShadow = false;     // true from the mission-complete panel on, never reset

    // Called once by the scene after the mission-complete panel has appeared.
    void BossTranstion();

private:
    void onCreate() override;
    void onContact(Entity& other) override;

    Sequence MockUpOn();          // 1 s after the contact
    Sequence MockUpOff();         // 3 s after the contact
    Sequence MissionComplete();   // 3.2 s after the contact
    Sequence BossStartUp();       // 1.5 s after the transition starts

    Handle<AudioManager> audioManager;
};

}  // namespace iw
