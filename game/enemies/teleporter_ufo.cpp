#include "game/enemies/teleporter_ufo.h"

#include "engine/core/random.h"

namespace iw {

TeleporterUFO::TeleporterUFO() : TeleporterBase(1.0f, 3.0f, jumpsBeforeDrop) {}

void TeleporterUFO::onCreate() {
    GenerateNextTeleportTime();
    bellowY = true;
    timesTeleported = 0;
}

void TeleporterUFO::frameTick() { teleportCycle(); }

glm::vec3 TeleporterUFO::landing(bool) {
    // Both jumps land alike. The band is 5.5 high, so a far enough point always exists; the distance
    // is taken in 3D against the last landing at z = 0, as the UFO keeps its own z.
    const float z = transform().position().z;
    const glm::vec3 last{lastTeleportPosition, 0.0f};
    glm::vec3 p;
    do {
        const float x = random().range(-teleportRangeX, teleportRangeX);
        const float y = random().range(bandMinY, bandMaxY);
        p = {x, y, z};
    } while (glm::distance(p, last) < jumpSpacing);
    return p;
}

void TeleporterUFO::beforeDeparture() {
    if (layedEgg) spawn(*layedEgg, transform().position());
}

}  // namespace iw
