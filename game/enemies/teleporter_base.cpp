/*
 * Runs a two-state cycle: teleportCycle waits for nextTeleportTime, raises isTeleporting as the
 * warning, and departs once teleportDelay has passed. Jumps go through jumpTo, which flips bellowY
 * to alternate the two kinds and hides the entity until ShowEnemy; timesTeleported decides when
 * the drop replaces a jump.
 */
#include "game/enemies/teleporter_base.h"

#include <algorithm>

#include "engine/core/random.h"

namespace iw {

TeleporterBase::TeleporterBase(float minInterval, float maxInterval, int jumps)
    : minTeleportInterval(minInterval), maxTeleportInterval(maxInterval), jumpLimit(jumps) {
    // Scheduled by name: the call must reach the entity while it is hidden.
    defineOperation("ShowEnemy", [this] { ShowEnemy(); });
}

void TeleporterBase::GenerateNextTeleportTime() {
    teleportInterval = random().range(minTeleportInterval, maxTeleportInterval);
    nextTeleportTime = float(gameTime()) + teleportInterval;
}

void TeleporterBase::teleportCycle() {
    const float now = float(gameTime());
    if (isTeleporting && now - teleportStartTime >= teleportDelay) {
        // With a jumpLimit of 6, counts 0 to 5 jump and 6 drops; the drop raises the count to 7,
        // which skips this block from then on.
        if (timesTeleported <= jumpLimit) {
            beforeDeparture();
            if (teleportParticle) spawn(*teleportParticle, transform().position());
            if (timesTeleported < jumpLimit) {
                if (bellowY)
                    TeleportTwo();
                else
                    Teleport();
            } else {
                TeleportDestruct();
            }
        }
        // Past the drop nothing moves, but the clock keeps being drawn.
        isTeleporting = false;
        // The interval runs from the departure, so the hidden time is part of it.
        GenerateNextTeleportTime();
    } else if (!isTeleporting && now >= nextTeleportTime) {
        isTeleporting = true;
        teleportStartTime = now;
    }
}

void TeleporterBase::Teleport() { jumpTo(landing(false), true); }

void TeleporterBase::TeleportTwo() { jumpTo(landing(true), false); }

void TeleporterBase::jumpTo(glm::vec3 at, bool nextBellowY) {
    transform().setPosition(at);
    lastTeleportPosition = {at.x, at.y};
    bellowY = nextBellowY;
    ++timesTeleported;
    if (teleportParticle) spawn(*teleportParticle, at);
    entity().setActive(false);
    invoke("ShowEnemy", teleportDelay);
}

void TeleporterBase::TeleportDestruct() {
    // The clamp only matters when teleportRangeX is below 0.8: at 0.5, a draw of -0.7 becomes
    // -0.5.
    const float x = std::clamp(random().range(-0.8f, teleportRangeX), -teleportRangeX, teleportRangeX);
    transform().setPosition({x, dropY, 0.0f});
    bellowY = false;
    ++timesTeleported;
}

void TeleporterBase::ShowEnemy() {
    const glm::vec3 at = transform().position();
    if (teleportParticleTwo) spawn(*teleportParticleTwo, {at.x, at.y, reappearFlashZ});
    entity().setActive(true);
}

}  // namespace iw
