/*
 * Runs one endless sequence from creation that walks a shuffled list of template indices, spawning
 * one pick-up per wait and reshuffling when the list runs out.
 */
#include "game/player/power_up_spawner.h"

#include <utility>

#include "engine/core/world.h"

namespace iw {

std::vector<int> PowerUpSpawner::RandomizeIndices(int length) {
    // A negative length counts as 0, since a plain cast to size_t would ask for a huge vector.
    std::vector<int> order(std::size_t(length > 0 ? length : 0));
    for (int i = 0; i < length; ++i) order[std::size_t(i)] = i;
    // Forward Fisher-Yates: every order equally likely.
    for (int i = 0; i < length; ++i) std::swap(order[std::size_t(i)], order[std::size_t(random().range(i, length))]);
    return order;
}

void PowerUpSpawner::onCreate() {
    start(SpawnPowerUps());
}

Sequence PowerUpSpawner::SpawnPowerUps() {
    // Nothing to hand out: the spawner stays idle rather than spin on an empty order.
    if (powerUpTemplates.empty() || spawnPoints.empty()) co_return;
    std::vector<int> order = RandomizeIndices(int(powerUpTemplates.size()));
    std::size_t k = 0;
    for (;;) {
        if (k >= order.size()) {
            order = RandomizeIndices(int(powerUpTemplates.size()));
            k = 0;
        }
        const TemplateRef& pickUp = powerUpTemplates[std::size_t(order[k])];
        if (!pickUp) throw MissingReference("PowerUpSpawner.powerUpTemplates entry");
        // The upper bound is exclusive, as in the shuffle: 3 points give 0, 1 or 2.
        const int point = random().range(0, int(spawnPoints.size()));
        // Spawning comes before the wait, so the first pick-up does not sit out an interval.
        spawn(*pickUp, spawnPoints[std::size_t(point)]->transform.position());
        co_await wait(spawnInterval);
        ++k;
    }
}

}  // namespace iw
