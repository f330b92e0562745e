#pragma once
// The director of the tutorial mission: sets the panels up when the scene starts, answers the
// stations' panel buttons (balloon waves, the zeppelin, the end of training) and watches for the
// end of the background and for the zeppelin's destruction.

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class BGScroll;
class BaloonManager;
class BigHelivcopterMovement;
class PlayerFireController;
class SpriteAnimator;

class TutorialScript final : public Component {
public:
    TutorialScript();

    Handle<Entity> chooseControlIMG;             // control-choice panel, opened for a first-time player
    int controllNumber = 0;                      // saved "ControlNumber" as read at creation
    Handle<BGScroll> bgScroll;                   // the background scroller; 0 stops, 1 runs
    Handle<Entity> background;                   // the scrolling background; stops for good at y <= -68.5
    Handle<Entity> baloonTrigeredIMG;            // instruction panel of the first balloon station
    TemplateRef baloonHolder;                    // the first balloon group
    Handle<Entity> baloonHitIMG;                 // shown when the ship touches a balloon
    Handle<Entity> baloonEndIMG;                 // instruction panel of the balloon-end station
    TemplateRef baloonHolderTwo;                 // the second balloon group
    Handle<Entity> zeppelinIMG;                  // instruction panel of the zeppelin station
    Handle<Entity> baloonSpawnPoint;             // where both balloon groups appear
    Handle<SpriteAnimator> anim;                 // panel animations, switched off at creation
    Handle<SpriteAnimator> animEnd;
    Handle<SpriteAnimator> animThree;
    Handle<BigHelivcopterMovement> zeppelinMovement;  // the zeppelin's route, off until it is released
    Handle<Entity> zeppelin;                     // the zeppelin enemy; training ends once it is gone
    Handle<Entity> tutorialEndIMG;               // end-of-training panel
    Handle<SpriteAnimator> animFour;             // end-of-training animation
    Handle<Entity> bossDefeatIMG;                // the mission manager's victory panel
    Handle<Entity> bombButton;                   // on-screen bomb button, shown with the second group
    Handle<Entity> tutorialEndText;              // end-of-training text
    Handle<Entity> upitnikIMG;                   // question-mark help panel

    static constexpr float kBackgroundEnd = -68.5f;   // background y at which scrolling stops by itself

    // Bound to the panels' buttons and animation events (also callable by name).
    void BaloonsTriger();
    void BaloonsSecondWave();
    void ActivateZeppelin();
    void TrainingEnded();
    void UgasitiUpitnikIMG();
    void EnablePlayerFireController();
    void DisablePlayerFireController();

private:
    void onCreate() override;
    void frameTick() override;

    Sequence BaloonStartUp();       // 1 s, then the first group
    Sequence BaloonStartUpTwo();    // 1 s, then the second group and the bomb button
    Sequence EnableZeppelin();      // 1 s, then the zeppelin flies
    Sequence EnableZeppelinIMG();   // 0.5 s, then the end animation and text
    Sequence BaloonIMGDetect();     // 0.1 s, then the balloon-hit panel goes (a scene animation starts it)

    Handle<PlayerFireController> playerFireController;   // the gun of the entity tagged "Player"
    Handle<BaloonManager> baloonManager;                 // of the entity tagged "Baloon", if any; not used further
};

}  // namespace iw
