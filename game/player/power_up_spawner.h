#pragma once
// Hands out pick-ups at fixed spawn points on a steady beat, every kind once per cycle in a new
// random order each cycle.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class PowerUpSpawner final : public Component {
public:
    std::vector<TemplateRef> powerUpTemplates;   // one entry per kind; repeat an entry to make it more frequent
    std::vector<Handle<Entity>> spawnPoints;     // pick-ups appear at one of these, chosen at random
    float spawnInterval = 15.0f;                 // seconds of game time between spawns

    // A uniformly random permutation of 0 .. length-1 (empty for length <= 0).
    std::vector<int> RandomizeIndices(int length);

private:
    void onCreate() override;

    Sequence SpawnPowerUps();
};

}  // namespace iw
