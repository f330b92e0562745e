/*
 * Shows the saved settings and writes each change back to the store at once. Slider moves share
 * one handler, while the toggles and key changes write the store and then rebuild their captions
 * from it, so those captions show what is saved. Rebinding spans several frames: an action is
 * marked as waiting, and the frame tick polls the keys until a bindable one goes down, saves it
 * and closes the prompt.
 */
#include "game/frontend/options_menu.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "game/services/audio_settings.h"
#include "game/services/saved_keys.h"

namespace iw {

namespace {

// Rounds instead of cutting off: 0.756 gives 75.6 and shows as "76%", not "75%".
std::string percent(float level) { return std::to_string(int(std::lround(level * 100.0f))) + "%"; }

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

// Captions are in capitals: "ESCAPE", "LEFT SHIFT".
std::string shownKey(Key key) {
    std::string name = keyName(key);
    // The cast matters because toupper is undefined for negative char values other than EOF.
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void OptionsMenu::onCreate() {
    optionsIMG->setActive(false);
    pressKeyIMG->setActive(false);
    World& w = world();
    struct Row {
        Handle<Slider> slider;
        Handle<TextWidget> text;
        std::string_view key;
        const char* caption;
    };
    // One table drives the three volume rows, so a row's slider, caption and store key stay
    // matched.
    for (const Row& row : {Row{masterSlider, masterText, keys::MasterVolume, "MASTER VOLUME"},
                           Row{musicSlider, musicText, keys::MusicVolume, "MUSIC VOLUME"},
                           Row{effectsSlider, effectsText, keys::EffectsVolume, "EFFECTS VOLUME"}}) {
        const float level = AudioSettings::savedLevel(w, row.key);
        row.slider->setValue(level);
        row.text->text = std::string(row.caption) + "  " + percent(level);
        // Listening only from here on: showing the saved value writes nothing.
        Handle<OptionsMenu> self(*this);
        // The row is captured by value because the table is gone once the loop ends. Its key view
        // and caption pointer own no text, so what they point to must outlive the slider's
        // listener.
        row.slider->onValueChanged.push_back([self, row](float v) {
            self->volumeChanged(row.key, row.text, row.caption, v);
        });
    }
    refresh();
}

void OptionsMenu::volumeChanged(std::string_view key, Handle<TextWidget> text, const char* caption, float level) {
    // The store holds whole percents, so a level of 0.756 is saved as 76. The write comes first
    // because apply receives only the world, not the new level.
    world().store().setInt(key, int(std::lround(level * 100.0f)));
    AudioSettings::apply(world());
    text->text = std::string(caption) + "  " + percent(level);
}

void OptionsMenu::refresh() {
    SavedStore& store = world().store();
    // Only 1 counts as on. A toggle therefore turns 1 into 0 and any other value into 1.
    fullscreenText->text = "FULLSCREEN: " + onOff(store.getInt(keys::Fullscreen) == 1);
    shakeText->text = "REDUCED SHAKE: " + onOff(store.getInt(keys::ReducedShake) == 1);
    const KeyBindings bindings = KeyBindings::load(store);
    // One index serves both arrays, so kActions must not outgrow the four captions in keyTexts.
    for (std::size_t i = 0; i < KeyBindings::kActions.size(); ++i) {
        const BoundAction action = KeyBindings::kActions[i];
        keyTexts[i]->text = std::string(KeyBindings::label(action)) + ": " + shownKey(bindings.of(action));
    }
}

void OptionsMenu::ShowOptions() {
    optionsIMG->setActive(true);
    refresh();
}

void OptionsMenu::HideOptions() {
    // Ends any wait for a key, so a press made after the screen is hidden cannot change a binding.
    CancelRebind();
    optionsIMG->setActive(false);
}

void OptionsMenu::ToggleFullscreen() {
    SavedStore& store = world().store();
    store.setInt(keys::Fullscreen, store.getInt(keys::Fullscreen) == 1 ? 0 : 1);
    refresh();
}

void OptionsMenu::ToggleReducedShake() {
    SavedStore& store = world().store();
    store.setInt(keys::ReducedShake, store.getInt(keys::ReducedShake) == 1 ? 0 : 1);
    refresh();
}

void OptionsMenu::StartRebind(BoundAction action) {
    // Starting again while a key is awaited simply replaces the action.
    waiting = action;
    pressKeyText->text = std::string("PRESS A KEY FOR ") + KeyBindings::label(action);
    pressKeyIMG->setActive(true);
}

void OptionsMenu::CancelRebind() {
    waiting.reset();
    pressKeyIMG->setActive(false);
}

void OptionsMenu::DefaultKeys() {
    // A default-built set of bindings overwrites the saved one as a whole.
    KeyBindings{}.save(world().store());
    refresh();
}

void OptionsMenu::frameTick() {
    if (!waiting) return;
    const Input& input = world().input();
    // If several bindable keys go down in one frame, the first in Key order wins.
    for (int k = 0; k < int(Key::Count); ++k) {
        const Key key = Key(k);
        // Esc is left to the back key, which presses CANCEL.
        if (!KeyBindings::bindable(key) || !input.keyDown(key)) continue;
        // Starts from the saved set, so changing one action does not reset the others to their
        // defaults.
        KeyBindings bindings = KeyBindings::load(world().store());
        bindings.rebind(*waiting, key);
        bindings.save(world().store());
        // This empties waiting, so it must follow the rebind that reads it, and the loop must not
        // go on afterwards.
        CancelRebind();
        refresh();
        return;
    }
}

}  // namespace iw
