#include "game/frontend/zone_select.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {

constexpr int kZones = 8;      // Zero..Six, then Eight
constexpr int kEight = 7;      // index of zone Eight
constexpr int kLastNumbered = 6;
constexpr float kCoverTime = 0.6f;   // game seconds the cover shows before the load starts

constexpr const char* kIntroScenes[kZones] = {"SceneZeroIntro",  "SceneOneIntro",  "SceneTwoIntro",
                                              "SceneThreeIntro", "SceneFourIntro", "SceneFiveIntro",
                                              "SceneSixIntro",   "SceneEightIntro"};

void show(Handle<Entity>& e, bool on) { e->setActive(on); }

}  // namespace

ZoneSelect::ZoneSelect() {
    defineOperation("ZeroButton", [this] { ZeroButton(); });
    defineOperation("OneButton", [this] { OneButton(); });
    defineOperation("TwoButton", [this] { TwoButton(); });
    defineOperation("ThreeButton", [this] { ThreeButton(); });
    defineOperation("FourButton", [this] { FourButton(); });
    defineOperation("FiveButton", [this] { FiveButton(); });
    defineOperation("SixButton", [this] { SixButton(); });
    defineOperation("EightButton", [this] { EightButton(); });
    defineOperation("PlayButton", [this] { PlayButton(); });
    defineOperation("ButtonSound", [this] { ButtonSound(); });
}

Handle<Button>& ZoneSelect::zoneButton(int zone) {
    Handle<Button>* buttons[kZones] = {&zoneZero, &zoneOne,  &zoneTwo, &zoneThree,
                                       &zoneFour, &zoneFive, &zoneSix, &zoneEight};
    return *buttons[zone];
}

Handle<Entity>& ZoneSelect::zonePanel(int zone) {
    Handle<Entity>* panels[kZones] = {&zoneZeroIMG, &zoneOneIMG,  &zoneTwoIMG, &zoneThreeIMG,
                                      &zoneFourIMG, &zoneFiveIMG, &zoneSixIMG, &zoneEightIMG};
    return *panels[zone];
}

bool& ZoneSelect::zoneFlag(int zone) {
    bool* flags[kZones] = {&zoneZeroActive, &zoneOneActive,  &zoneTwoActive, &zoneThreeActive,
                           &zoneFourActive, &zoneFiveActive, &zoneSixActive, &zoneEightActive};
    return *flags[zone];
}

void ZoneSelect::onCreate() {
    // Read once: later changes to the saved values show only when the screen is made again.
    unlockedNumber = world().store().getInt(keys::UnlockedNumber);
    brojOsam = world().store().getInt(keys::BrojOsam);

    audioManager = sceneAudioManager(world());
    if (audioManager) audioManager->Play("MenuTheme");

    show(zoneSelectIMG, true);
    for (int z = 0; z < kZones; ++z) {
        show(zonePanel(z), false);
        zoneFlag(z) = false;
    }

    zoneZero->interactable = true;
    playBTN->interactable = false;
    show(strelicaLeft, false);
    show(strelicaRight, false);

    // Zones One to Six by the unlock level; a negative level leaves them as the scene has them.
    if (unlockedNumber >= 0) {
        Handle<Entity>* numbers[] = {&levelNbOne, &levelNbTwo, &levelNbThree,
                                     &levelNbFour, &levelNbFive, &levelNbSix};
        Handle<Entity>* locks[] = {&lockNbOne, &lockNbTwo, &lockNbThree, &lockNbFour, &lockNbFive, &lockNbSix};
        for (int k = 1; k <= kLastNumbered; ++k) {
            const bool open = unlockedNumber >= k;
            zoneButton(k)->interactable = open;
            show(*numbers[k - 1], open);
            show(*locks[k - 1], !open);
        }
    }

    const bool eightOpen = brojOsam >= 2;
    zoneEight->interactable = eightOpen;
    show(levelNbEight, eightOpen);
    show(lockNbEight, !eightOpen);
}

void ZoneSelect::ZeroButton() { selectZone(0); }
void ZoneSelect::OneButton() { selectZone(1); }
void ZoneSelect::TwoButton() { selectZone(2); }
void ZoneSelect::ThreeButton() { selectZone(3); }
void ZoneSelect::FourButton() { selectZone(4); }
void ZoneSelect::FiveButton() { selectZone(5); }
void ZoneSelect::SixButton() { selectZone(6); }
void ZoneSelect::EightButton() { selectZone(kEight); }

void ZoneSelect::selectZone(int zone) {
    sceneName = kIntroScenes[zone];
    playBTN->interactable = true;
    show(strelicaLeft, true);
    show(strelicaRight, true);
    // The selected zone cannot be pressed again.
    zoneButton(zone)->interactable = false;

    show(zoneSelectIMG, false);
    for (int z = 0; z < kZones; ++z) {
        show(zonePanel(z), z == zone);
        zoneFlag(z) = z == zone;
    }

    // Re-open the other zones the unlock level allows. Zone Six follows the unlock level here even
    // when Eight is the one chosen, so picking Eight never opens a locked Six.
    const int n = unlockedNumber;
    if (n == 0) {
        // Zone Zero keeps its state: it is either the selection or already open.
        for (int z = 1; z <= kLastNumbered; ++z) zoneButton(z)->interactable = false;
    } else if (n > 0) {
        for (int z = 0; z <= kLastNumbered; ++z)
            if (z != zone) zoneButton(z)->interactable = z <= n;
    }

    if (brojOsam >= 2 && zone != kEight) zoneEight->interactable = true;
}

void ZoneSelect::PlayButton() {
    if (audioManager) audioManager->Play("Button");
    show(transitionIMG, true);
    start(SceneTransition());
}

void ZoneSelect::ButtonSound() { if (audioManager) audioManager->Play("Button"); }

Sequence ZoneSelect::SceneTransition() {
    co_await wait(kCoverTime);
    world().loadSceneAsync(sceneName);
}

}  // namespace iw
