#pragma once
// What both teleporting enemies share: they stay put, warn for `teleportDelay`, jump and stay hidden
// for `teleportDelay`, reappear, and after their last jump drop to y = -8 and stay there, inert.
// Only where they land differs.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class TeleporterBase : public Component {
public:
    float minTeleportInterval;         // shortest time from one jump to the next warning, seconds
    float maxTeleportInterval;         // longest such time, seconds
    float teleportRangeX = 2.1f;       // half-width of the jump area
    float teleportRangeY = 5.8f;       // half-height of the height draw
    bool bellowY = true;               // true: the next jump is TeleportTwo, false: Teleport
    int timesTeleported = 0;           // jumps made, the drop included
    float teleportDelay = 1.0f;        // length of the warning and of the hidden time, seconds
    TemplateRef teleportParticle;      // flash where it leaves and where it lands (scene)
    TemplateRef teleportParticleTwo;   // flash when it reappears (scene)

    static constexpr float dropY = -8.0f;         // where the last cycle leaves it
    static constexpr float reappearFlashZ = -5.0f;

    void GenerateNextTeleportTime();
    // A jump that sets bellowY (the next jump is TeleportTwo).
    void Teleport();
    // A jump that clears bellowY (the next jump is Teleport).
    void TeleportTwo();
    // The drop to y = -8: not hidden, never moved again.
    void TeleportDestruct();
    void ShowEnemy();

protected:
    // `jumps`: the jumps before the drop.
    TeleporterBase(float minInterval, float maxInterval, int jumps);

    // One frame tick of the warn-and-jump cycle.
    void teleportCycle();

    float nextTeleportTime = 0.0f;           // game time at which the next warning starts
    float teleportInterval = 0.0f;           // the last drawn interval
    bool isTeleporting = false;              // warning under way
    float teleportStartTime = 0.0f;          // game time at which the warning started
    glm::vec2 lastTeleportPosition{0.0f};    // where the last jump landed

private:
    // Where a jump lands; `upper` for TeleportTwo.
    virtual glm::vec3 landing(bool upper) = 0;
    // Left behind where it stands, before the departure flash of every jump and of the drop.
    virtual void beforeDeparture() {}

    void jumpTo(glm::vec3 at, bool nextBellowY);

    int jumpLimit;   // jumps before the drop
};

}  // namespace iw
