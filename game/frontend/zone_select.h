#pragma once
// The zone-select screen: zones open by the saved unlock level (Eight by its own flag); choosing an
// open zone shows its panel and arms play, which loads the zone's intro behind a cover.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace iw {

class AudioManager;

class ZoneSelect final : public Component {
public:
    // The eight zone buttons (there is no zone Seven).
    Handle<Button> zoneZero;
    Handle<Button> zoneOne;
    Handle<Button> zoneTwo;
    Handle<Button> zoneThree;
    Handle<Button> zoneFour;
    Handle<Button> zoneFive;
    Handle<Button> zoneSix;
    Handle<Button> zoneEight;
    Handle<Button> playBTN;             // loads the selected zone's intro; enabled once one is chosen
    // One description panel per zone; exactly the selected zone's panel is shown.
    Handle<Entity> zoneZeroIMG;
    Handle<Entity> zoneOneIMG;
    Handle<Entity> zoneTwoIMG;
    Handle<Entity> zoneThreeIMG;
    Handle<Entity> zoneFourIMG;
    Handle<Entity> zoneFiveIMG;
    Handle<Entity> zoneSixIMG;
    Handle<Entity> zoneEightIMG;
    Handle<Entity> zoneSelectIMG;       // prompt shown while no zone is selected
    Handle<Entity> transitionIMG;       // cover shown when play is pressed
    // Which zone is selected (at most one); written here, read by nothing else.
    bool zoneZeroActive = false;
    bool zoneOneActive = false;
    bool zoneTwoActive = false;
    bool zoneThreeActive = false;
    bool zoneFourActive = false;
    bool zoneFiveActive = false;
    bool zoneSixActive = false;
    bool zoneEightActive = false;
    // Zone-number images on open zones' buttons (zone Zero has none).
    Handle<Entity> levelNbOne;
    Handle<Entity> levelNbTwo;
    Handle<Entity> levelNbThree;
    Handle<Entity> levelNbFour;
    Handle<Entity> levelNbFive;
    Handle<Entity> levelNbSix;
    Handle<Entity> levelNbEight;
    // Lock images on locked zones' buttons (zone Zero has none).
    Handle<Entity> lockNbOne;
    Handle<Entity> lockNbTwo;
    Handle<Entity> lockNbThree;
    Handle<Entity> lockNbFour;
    Handle<Entity> lockNbFive;
    Handle<Entity> lockNbSix;
    Handle<Entity> lockNbEight;
    std::string sceneName;              // the intro scene play loads; set by the zone buttons
    int unlockedNumber = 0;             // "UnlockedNumber" as read at creation
    Handle<Entity> strelicaRight;       // arrow marker shown once a zone is selected
    Handle<Entity> strelicaLeft;        // arrow marker shown once a zone is selected
    int brojOsam = 0;                   // "BrojOsam" as read at creation (zone Eight open at 2 or more)

    ZoneSelect();

    // Select a zone.
    void ZeroButton();
    void OneButton();
    void TwoButton();
    void ThreeButton();
    void FourButton();
    void FiveButton();
    void SixButton();
    void EightButton();
    // "Button", the cover, and after 0.6 s of game time an asynchronous load of sceneName.
    void PlayButton();
    // Plays "Button"; the zone operations make no sound of their own.
    void ButtonSound();

private:
    void onCreate() override;

    Sequence SceneTransition();
    // Zone index 0..7 for Zero..Six and Eight.
    void selectZone(int zone);
    Handle<Button>& zoneButton(int zone);
    Handle<Entity>& zonePanel(int zone);
    bool& zoneFlag(int zone);

    Handle<AudioManager> audioManager;
};

}  // namespace iw
