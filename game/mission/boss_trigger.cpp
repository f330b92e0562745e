#include "game/mission/boss_trigger.h"

namespace iw {

void BossTrigger::onCreate() {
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
    if (!other.compareTag("Player") || stopScrolling) return;
    enemySpawnerOne->setActive(false);
    enemySpawnerTwo->setActive(false);
    enemySpawnerThree->setActive(false);
    stopScrolling = true;
    spawn(*regularBomb, firePoint->transform.position());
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
    bossIsTrigered = true;
    bossIsTrigeredShadow = true;
}

void BossTrigger::BossTranstion() {
    bossTransition->setActive(true);
    bossOneMockUp->setActive(false);
    missionCompleteIMG->setActive(false);
    bossIsTrigered = false;
    start(BossStartUp());
}

Sequence BossTrigger::BossStartUp() {
    co_await wait(1.5f);
    bossTransition->setActive(false);
    clouds->setActive(true);
    bossBG->setActive(true);
    boss->setActive(true);
}

}  // namespace iw
