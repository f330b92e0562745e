/*
 * Carries the mission from its waves to the boss in two halves. Creation puts the scene objects in
 * their wave-phase state; the ship's contact then stops the spawners and starts three timers for
 * the mock-up and the mission-complete panel. BossTranstion, called by name after that, shows the
 * transition panel and starts a last timer that switches the fight on.
 */
#include "game/mission/boss_trigger.h"

#include "game/services/audio_manager.h"

namespace iw {

BossTrigger::BossTrigger() {
    // The scene calls it by name once the mission-complete panel is up.
    defineOperation("BossTranstion", [this] { BossTranstion(); });
}

void BossTrigger::onCreate() {
    audioManager = sceneAudioManager(world());
    enemySpawnerOne->setActive(true);
    enemySpawnerTwo->setActive(true);
    enemySpawnerThree->setActive(true);
    bossOneMockUp->setActive(false);
    missionCompleteIMG->setActive(false);
    bossTransition->setActive(false);
    clouds->setActive(false);
    bossBG->setActive(false);
    boss->setActive(false);
    bossIsTrigered = false;
    bossIsTrigeredShadow = false;
}

void BossTrigger::onContact(Entity& other) {
    // stopScrolling doubles as the guard: the approach runs once.
    if (!other.compareTag("Player") || stopScrolling) return;
    enemySpawnerOne->setActive(false);
    enemySpawnerTwo->setActive(false);
    enemySpawnerThree->setActive(false);
    // PowerAndEnemyScrolling polls this flag too and holds the layout still while it is true.
    stopScrolling = true;
    if (!regularBomb) throw MissingReference("BossTrigger.regularBomb");
    spawn(*regularBomb, firePoint->transform.position());
    if (audioManager) audioManager->Play("BossFlyBy");
    // The three coroutines run side by side, so each wait counts from the contact: the panel at
    // 3.2 s comes 0.2 s after the mock-up goes.
    start(MockUpOn());
    start(MockUpOff());
    start(MissionComplete());
}

Sequence BossTrigger::MockUpOn() {
    co_await wait(1.0f);
    bossOneMockUp->setActive(true);
}

Sequence BossTrigger::MockUpOff() {
    co_await wait(3.0f);
    bossOneMockUp->setActive(false);
}

Sequence BossTrigger::MissionComplete() {
    co_await wait(3.2f);
    missionCompleteIMG->setActive(true);
    if (audioManager) audioManager->StopPlaying("Theme");
    bossIsTrigered = true;
    bossIsTrigeredShadow = true;
}

void BossTrigger::BossTranstion() {
    if (audioManager) audioManager->Play("Menu");
    bossTransition->setActive(true);
    bossOneMockUp->setActive(false);
    missionCompleteIMG->setActive(false);
    bossIsTrigered = false;
    start(BossStartUp());
}

Sequence BossTrigger::BossStartUp() {
    co_await wait(1.5f);
    // MissionComplete stopped this music, so it has to be started again for the fight.
    if (audioManager) audioManager->Play("Theme");
    bossTransition->setActive(false);
    clouds->setActive(true);
    bossBG->setActive(true);
    boss->setActive(true);
}

}  // namespace iw
