#pragma once
// The Options screen: volume sliders, fullscreen, reduced camera shake and the key bindings, each
// saved in the store the moment it changes (game/services/saved_keys.h). Volumes apply at once; the
// desktop front end follows the fullscreen setting; shakes and keys apply to the missions started
// after the change. The mute toggle beside them is a MuteAudio of the screen's own.

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/key_bindings.h"

namespace iw {

class OptionsMenu final : public Component {
public:
    Handle<Entity> optionsIMG;          // the screen; hidden at creation
    Handle<Slider> masterSlider;        // 0..1 each
    Handle<Slider> musicSlider;
    Handle<Slider> effectsSlider;
    Handle<TextWidget> masterText;      // "MASTER VOLUME 80%"
    Handle<TextWidget> musicText;
    Handle<TextWidget> effectsText;
    Handle<TextWidget> fullscreenText;  // the toggles' captions, showing their state
    Handle<TextWidget> shakeText;
    std::array<Handle<TextWidget>, 4> keyTexts;   // one caption per bound action, KeyBindings order
    Handle<Entity> pressKeyIMG;         // shown while a key is awaited
    Handle<TextWidget> pressKeyText;    // says for which action

    void ShowOptions();
    void HideOptions();
    void ToggleFullscreen();
    void ToggleReducedShake();
    // Waits for the next key for `action`; the key back (Esc) leaves the binding as it was.
    void StartRebind(BoundAction action);
    void CancelRebind();
    void DefaultKeys();

    // The action whose key is awaited, if any.
    std::optional<BoundAction> awaiting() const { return waiting; }

private:
    void onCreate() override;
    void frameTick() override;

    void volumeChanged(std::string_view key, Handle<TextWidget> text, const char* caption, float level);
    void refresh();

    std::optional<BoundAction> waiting;
};

}  // namespace iw
