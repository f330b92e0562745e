#pragma once
// Buttons that change scene: on to another scene behind a transition cover, or a restart at once.

#include <string>

#include "engine/core/component.h"

namespace iw {

class AudioManager;

class LoadScene final : public Component {
public:
    std::string sceneName;          // the scene SceneToLoad goes to
    std::string thisScene;          // the scene ReloadScene loads again
    Handle<Entity> transitionIMG;   // the transition cover SceneToLoad shows

    LoadScene();

    // "Button", the cover, then after 0.6 s of game time an asynchronous load of sceneName.
    void SceneToLoad();
    // "Button", then an asynchronous load of thisScene at once (no cover, no wait).
    void ReloadScene();

private:
    void onCreate() override;

    Sequence transition();

    Handle<AudioManager> audioManager;
};

}  // namespace iw
