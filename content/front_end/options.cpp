// The Options screen over the menu: volumes, sound, fullscreen, reduced shake and the keys.

#include <functional>
#include <string>

#include "content/front_end/front_end_scenes.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/frontend/options_menu.h"
#include "game/services/mute_audio.h"

namespace iw::content {

using namespace kit;

// Builds the screen and wires its controls to an OptionsMenu and a MuteAudio, each on an entity of
// its own. `click` is copied into the buttons' actions and called there without a test, so it must
// hold a function; calling an empty std::function throws.
OptionsMenu& optionsPanel(Entity& canvas, const std::function<void()>& click) {
    World& world = canvas.world();
    // The panel's own title stays empty, since the heading is the separate label below, placed
    // near the top to leave room for the controls.
    Entity& optionsIMG = panel(canvas, "optionsIMG", "");
    label(optionsIMG, "optionsTitle", at(540, 1790, 1000, 120), "OPTIONS", 84);

    OptionsMenu& options = world.createEntity("optionsMenu").add<OptionsMenu>();
    Handle<OptionsMenu> o(options);
    options.optionsIMG = optionsIMG;

    // A caption above a bar the player taps or drags.
    auto volume = [&](const std::string& name, float y, Handle<Slider>& slider, Handle<TextWidget>& text) {
        // `slider` and `text` are references to the menu's own fields, so assigning them here
        // fills in OptionsMenu directly. The caption sits right on its bar: for y = 1625 the bar
        // spans 1595 to 1655 and the caption 1655 to 1705.
        text = label(optionsIMG, name + "Text", at(540, y + 55, 900, 50), "", 36);
        Entity& bar = child(optionsIMG, name + "Slider");
        Slider& s = bar.add<Slider>();
        s.rect = at(540, y, 760, 60);
        s.fillColor = {0.3f, 0.75f, 1.0f, 1};
        slider = s;
    };
    volume("masterVolume", 1625, options.masterSlider, options.masterText);
    volume("musicVolume", 1500, options.musicSlider, options.musicText);
    volume("effectsVolume", 1375, options.effectsSlider, options.effectsText);

    // The sound toggle: one of the pair shows, as on the pause panel.
    MuteAudio& mute = world.createEntity("optionsMuteAudio").add<MuteAudio>();
    Handle<MuteAudio> muteHandle(mute);
    Entity& soundOn = button(optionsIMG, "optionsMuteBTN", at(540, 1255, 620, 100), "SOUND: ON", [click, muteHandle] {
        click();
        muteHandle->UnMuteButton();
    });
    Entity& soundOff = button(optionsIMG, "optionsUnMuteBTN", at(540, 1255, 620, 100), "SOUND: OFF",
                              [click, muteHandle] {
                                  click();
                                  muteHandle->MuteButton();
                              });
    mute.muteBTN = *soundOn.get<Button>();
    mute.unMuteBTN = *soundOff.get<Button>();
    // Each toggle is handed over twice, as a Button above and as an entity here. Both stand in the
    // same place, so they must not show together.
    mute.soundOnIMG = soundOn;
    mute.soundOffIMG = soundOff;

    Entity& fullscreen = button(optionsIMG, "fullscreenBTN", at(540, 1140, 620, 100), "", [click, o] {
        click();
        o->ToggleFullscreen();
    });
    // The button is made with an empty caption, and its Text is given to the menu, which can then
    // write the current state into it.
    options.fullscreenText = *fullscreen.get<Text>();
    Entity& shake = button(optionsIMG, "reducedShakeBTN", at(540, 1025, 620, 100), "", [click, o] {
        click();
        o->ToggleReducedShake();
    });
    options.shakeText = *shake.get<Text>();

    label(optionsIMG, "keysTitle", at(540, 925, 900, 50), "KEYS (TAP, THEN PRESS A KEY)", 34, {0.6f, 0.8f, 1.0f, 1});
    // Names run parallel to KeyBindings::kActions, whose size drives the loop. A new action needs
    // a name here too, or the loop reads past the end of this array.
    const char* keyButtons[] = {"keySteerLeftBTN", "keySteerRightBTN", "keyBombBTN", "keyPauseBTN"};
    for (std::size_t i = 0; i < KeyBindings::kActions.size(); ++i) {
        const BoundAction action = KeyBindings::kActions[i];
        // Rows are 95 apart and 85 high: 840, 745, 650 and 555 for four actions. A fifth at 460
        // would run into DEFAULT KEYS at 430.
        Entity& b = button(optionsIMG, keyButtons[i], at(540, 840.0f - 95.0f * float(i), 620, 85), "",
                           [click, o, action] {
                               click();
                               o->StartRebind(action);
                           });
        // The same index as in kActions, so that a caption stays with its action.
        options.keyTexts[i] = *b.get<Text>();
    }
    button(optionsIMG, "defaultKeysBTN", at(540, 430, 460, 90), "DEFAULT KEYS", [click, o] {
        click();
        o->DefaultKeys();
    }, {1, 1, 1, 0.25f});
    asBack(button(optionsIMG, names::optionsBackButton, at(540, 250, 420, 120), "BACK", [click, o] {
        click();
        o->HideOptions();
    }, {0.15f, 0.65f, 0.3f, 1}));

    // Over the whole screen while a key is awaited; Esc is its CANCEL.
    Entity& pressKeyIMG = panel(optionsIMG, "pressKeyIMG", "");
    // A child of the options panel, not of the canvas, so it belongs to that screen and has its
    // own back button on top of the panel's BACK.
    options.pressKeyIMG = pressKeyIMG;
    options.pressKeyText = label(pressKeyIMG, "pressKeyText", at(540, 1080, 940, 100), "", 52);
    label(pressKeyIMG, "pressKeyNote", at(540, 980, 940, 60), "Esc leaves it as it was", 36, {0.7f, 0.8f, 1.0f, 1});
    asBack(button(pressKeyIMG, "cancelKeyBTN", at(540, 800, 420, 120), "CANCEL", [click, o] {
        click();
        o->CancelRebind();
    }));
    return options;
}

}  // namespace iw::content
