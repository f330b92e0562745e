#pragma once
// A mission intro: shows the briefing panel and starts the typewriter sound.

#include "engine/core/component.h"

namespace iw {

class AudioManager;

class PreSceneManager final : public Component {
public:
    Handle<Entity> preSceneImage;   // the intro panel, shown at creation

    PreSceneManager();

    // For the intro's animation (also by the operation name "TypewriterSounds"): 0.2 s of game
    // time, then "Typewriter" once. Nothing in code starts it.
    Sequence TypewriterSounds();

private:
    void onCreate() override;

    Handle<AudioManager> audioManager;
};

}  // namespace iw
