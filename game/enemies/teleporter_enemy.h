#pragma once
// Teleporter that alternates between an upper-right and a lower-left area and fires every 5 to 7
// seconds; after six jumps it drops to y = -8.

#include "game/enemies/teleporter_base.h"

namespace iw {

class TeleporterEnemy final : public TeleporterBase {
public:
    TemplateRef bulletTemplate;   // the bullet it fires (scene)
    Handle<Entity> firePoint;     // muzzle; the bullet takes its rotation (scene)
    TemplateRef shootParticle;    // muzzle flash (scene)
    float shootTimeMin = 5.0f;    // shortest time between shots, seconds
    float shootTimeMax = 7.0f;    // longest time between shots, seconds

    static constexpr int jumpsBeforeDrop = 6;
    static constexpr float firstWarningDelay = 0.5f;

    TeleporterEnemy();

    // The first warning, half a second from now.
    void GenerateNextTeleportTimeTwo();
    void SetNextShootTime();
    void Shoot();

private:
    void onCreate() override;
    void frameTick() override;
    // Upper area: x in -0.8 .. teleportRangeX, y in 1 .. 3.5; lower area: x in -teleportRangeX .. 0.8,
    // y in -2.5 .. 0. The height is drawn over +-teleportRangeY and then clamped, so the area's edges
    // come up often.
    glm::vec3 landing(bool upper) override;

    float nextShootTime = 0.0f;   // game time of the next shot
};

}  // namespace iw
