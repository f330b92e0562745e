#include "game/player/bomb.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/audio_manager.h"
#include "game/services/key_bindings.h"

namespace iw {

void Bomb::onCreate() {
    fireWaitSeconds = fireWait;
    bombParticleOne->setActive(false);
    bombParticleTwo->setActive(false);
    bombParticleThree->setActive(false);
    maxBombCount = bombCount;
    imageCooldown->setFillAmount(1.0f);
    bombCountTxt->text = std::to_string(bombCount);
    audioManager = sceneAudioManager(world());
    bombKey = KeyBindings::load(world().store()).bomb;
}

void Bomb::frameTick() { tick(world().input().keyDown(bombKey), false); }

// The button runs a whole pass of its own, so each press also counts one more frame of cool-down.
void Bomb::ShootBomb() { tick(true, true); }

void Bomb::tick(bool pressed, bool fromButton) {
    if (bombCount >= stockLimit + 1) bombCount = stockLimit;
    fireWaitSeconds -= deltaTime();
    if (fireWaitSeconds <= 0.0f && bombCount > 0 && pressed) {
        if (fromButton && audioManager) audioManager->Play("Special");
        DropBomb();
    }
    // With no bombs left the dial keeps its last fill.
    if (fireWaitSeconds < 5.0f && bombCount > 0) imageCooldown->setFillAmount(fireWaitSeconds / fireWait);
    bombCountTxt->text = "x" + std::to_string(bombCount);
}

void Bomb::DropBomb() {
    if (!regularBomb) throw MissingReference("Bomb.regularBomb");
    spawn(*regularBomb, firePoint->transform.position());
    fireWaitSeconds = fireWait;
    bombParticleOne->setActive(true);
    bombParticleTwo->setActive(true);
    bombParticleThree->setActive(true);
    start(hideBlastEffects());
    bombCount -= 1;
    imageCooldown->setFillAmount(1.0f);
    // A scene without a camera shake skips only the shake.
    if (CameraShake* shake = world().findObject<CameraShake>()) shake->StartShake(testProperties);
}

Sequence Bomb::hideBlastEffects() {
    co_await wait(blastEffectTime);
    bombParticleOne->setActive(false);
    bombParticleTwo->setActive(false);
    bombParticleThree->setActive(false);
}

}  // namespace iw
