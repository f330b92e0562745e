#pragma once
// Hit points of a big asteroid (tagged "AsteroidBig"): it dies like an enemy and breaks into
// smaller pieces that fly apart.

#include <vector>

#include "engine/core/template.h"
#include "game/enemies/enemy_health_base.h"

namespace iw {

// Like EnemyHealth, plus the pieces spawned and pushed outwards at death.
class BigAsteroidHealth final : public EnemyHealthBase {
public:
    std::vector<TemplateRef> smallerAsteroids;   // pieces spawned at death, one of each, in order
    float explosionForce = 10.0f;                // impulse given to each piece, away from the centre
    float explosionRadius = 2.0f;                // world units; the pieces appear within this disc

private:
    void BreakApart() override;
};

}  // namespace iw
