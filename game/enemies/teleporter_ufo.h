#pragma once
// Teleporter that jumps anywhere in a band across the play area, at least 2.5 from its last landing,
// and lays an egg at every departure; after nine jumps it drops to y = -8.

#include "game/enemies/teleporter_base.h"

namespace iw {

class TeleporterUFO final : public TeleporterBase {
public:
    TemplateRef layedEgg;         // left behind before every jump and before the drop (scene)
    float minDistance = 2.0f;     // not read: the spacing of jumps is jumpSpacing

    static constexpr int jumpsBeforeDrop = 9;
    static constexpr float jumpSpacing = 2.5f;   // least distance from the last landing
    static constexpr float bandMinY = -1.5f;
    static constexpr float bandMaxY = 4.0f;

    TeleporterUFO();

private:
    void onCreate() override;
    void frameTick() override;
    glm::vec3 landing(bool upper) override;
    void beforeDeparture() override;
};

}  // namespace iw
