#include "game/mission/tutorial_script.h"

#include "engine/core/world.h"
#include "engine/render/sprite_animator.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/mission/baloon_manager.h"
#include "game/player/player_fire_controller.h"
#include "game/presentation/bg_scroll.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {

constexpr float kGroupDelay = 1.0f;       // from a panel's button to its balloon group
constexpr float kZeppelinDelay = 1.0f;    // from the zeppelin panel's button to the zeppelin's flight
constexpr float kEndDelay = 0.5f;         // from the zeppelin's destruction to the end animation
constexpr float kHitPanelDelay = 0.1f;    // BaloonIMGDetect's wait
constexpr float kStopped = 0.0f;
constexpr float kRunning = 1.0f;

}  // namespace

TutorialScript::TutorialScript() {
    // The panels' buttons and animation events call these by name.
    defineOperation("BaloonsTriger", [this] { BaloonsTriger(); });
    defineOperation("BaloonsSecondWave", [this] { BaloonsSecondWave(); });
    defineOperation("ActivateZeppelin", [this] { ActivateZeppelin(); });
    defineOperation("TrainingEnded", [this] { TrainingEnded(); });
    defineOperation("UgasitiUpitnikIMG", [this] { UgasitiUpitnikIMG(); });
    defineOperation("EnablePlayerFireController", [this] { EnablePlayerFireController(); });
    defineOperation("DisablePlayerFireController", [this] { DisablePlayerFireController(); });
    defineOperation("BaloonIMGDetect", [this] { start(BaloonIMGDetect()); });
}

void TutorialScript::onCreate() {
    controllNumber = world().store().getInt(keys::ControlNumber);
    // A negative value (never written by the game) leaves both panels as the scene has them.
    if (controllNumber == 0) {
        chooseControlIMG->setActive(true);
        upitnikIMG->setActive(true);
    } else if (controllNumber >= 1) {
        upitnikIMG->setActive(false);
    }

    // The gun stays off until the zeppelin station.
    Handle<Entity> ship = findTagged("Player");
    playerFireController = ship->get<PlayerFireController>();
    playerFireController->setEnabled(false);

    tutorialEndIMG->setActive(true);
    animFour->setEnabled(false);

    // Balloons usually appear only later, with their groups: then there is none to find.
    if (Entity* baloon = findTagged("Baloon")) baloonManager = baloon->get<BaloonManager>();

    // The station panels are up from the start; only their animations bring them into view.
    baloonEndIMG->setActive(true);
    baloonHitIMG->setActive(true);
    zeppelinIMG->setActive(true);
    zeppelinMovement->setEnabled(false);
    anim->setEnabled(false);
    animEnd->setEnabled(false);

    bombButton->setActive(false);
    baloonTrigeredIMG->setActive(false);
    animThree->setEnabled(false);
    tutorialEndText->setActive(false);
}

void TutorialScript::frameTick() {
    if (background->transform.position().y <= kBackgroundEnd) bgScroll->scrollSpeed = kStopped;
    // Started again on every tick once the zeppelin is gone, so the end state keeps being applied.
    if (!zeppelin) start(EnableZeppelinIMG());
}

void TutorialScript::BaloonsTriger() {
    baloonTrigeredIMG->setActive(false);
    start(BaloonStartUp());
}

Sequence TutorialScript::BaloonStartUp() {
    co_await wait(kGroupDelay);
    if (!baloonHolder) throw MissingReference("TutorialScript.baloonHolder");
    spawn(*baloonHolder, baloonSpawnPoint->transform.position());
}

void TutorialScript::BaloonsSecondWave() {
    baloonEndIMG->setActive(false);
    start(BaloonStartUpTwo());
    bgScroll->scrollSpeed = kRunning;
}

Sequence TutorialScript::BaloonStartUpTwo() {
    co_await wait(kGroupDelay);
    if (!baloonHolderTwo) throw MissingReference("TutorialScript.baloonHolderTwo");
    spawn(*baloonHolderTwo, baloonSpawnPoint->transform.position());
    bombButton->setActive(true);
}

void TutorialScript::ActivateZeppelin() {
    zeppelinIMG->setActive(false);
    EnablePlayerFireController();
    bgScroll->scrollSpeed = kRunning;
    start(EnableZeppelin());
}

Sequence TutorialScript::EnableZeppelin() {
    co_await wait(kZeppelinDelay);
    // Shot down before it could take off: nothing left to release.
    if (zeppelinMovement) zeppelinMovement->setEnabled(true);
}

Sequence TutorialScript::EnableZeppelinIMG() {
    co_await wait(kEndDelay);
    animFour->setEnabled(true);
    bgScroll->scrollSpeed = kStopped;
    tutorialEndText->setActive(true);
}

void TutorialScript::TrainingEnded() {
    tutorialEndIMG->setActive(false);
    bossDefeatIMG->setActive(true);
}

void TutorialScript::UgasitiUpitnikIMG() { upitnikIMG->setActive(false); }

void TutorialScript::EnablePlayerFireController() { playerFireController->setEnabled(true); }

void TutorialScript::DisablePlayerFireController() { playerFireController->setEnabled(false); }

Sequence TutorialScript::BaloonIMGDetect() {
    co_await wait(kHitPanelDelay);
    baloonHitIMG->setActive(false);
}

}  // namespace iw
