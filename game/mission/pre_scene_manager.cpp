/*
 * Shows the intro image and plays the typewriter sound at creation; each call of the named
 * operation plays it once more after a 0.2 s wait.
 */
#include "game/mission/pre_scene_manager.h"

#include "engine/core/world.h"
#include "game/services/audio_manager.h"

namespace iw {

PreSceneManager::PreSceneManager() {
    // The intro's animation starts the sound sequence by name.
    defineOperation("TypewriterSounds", [this] { start(TypewriterSounds()); });
}

void PreSceneManager::onCreate() {
    preSceneImage->setActive(true);
    audioManager = sceneAudioManager(world());
    if (audioManager) audioManager->Play("Typewriter");
}

Sequence PreSceneManager::TypewriterSounds() {
    co_await wait(0.2f);
    if (audioManager) audioManager->Play("Typewriter");
}

}  // namespace iw
