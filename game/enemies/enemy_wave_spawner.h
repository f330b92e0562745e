#pragma once
// Feeds a mission with enemies in waves: count down, spawn a wave at random spawn points, wait
// until no enemy is left in the scene, then move on to the next wave, wrapping to the first.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class EnemyWaveSpawner final : public Component {
public:
    // One wave as the scene lists it.
    struct Wave {
        std::string name;            // label for the scene editor; the logic ignores it
        TemplateRef enemyTemplate;   // created once per slot of the wave
        int enemyCount = 0;          // how many enemies the wave creates
        float spawnRate = 0.0f;      // enemies per second; 1 / spawnRate seconds after each enemy
    };

    enum class SpawnState { SPAWNING = 0, WAITING = 1, COUNTING = 2 };

    std::vector<Wave> waves;                  // played in order, then again from the first
    std::vector<Handle<Entity>> spawnPoints;  // enemies appear at one of these, chosen at random
    float timeBetweenWaves = 5.0f;            // seconds of pause before each wave

    // The next wave's number counted from 1.
    int NextWave() const { return nextWave + 1; }
    float WaveCountDown() const { return waveCountDown; }
    SpawnState State() const { return state; }

private:
    void onCreate() override;
    void frameTick() override;

    // Taken by value: the scene may edit `waves` while a wave is still being spawned.
    Sequence SpawnWave(Wave wave);
    void SpawnEnemy(const TemplateRef& enemy);
    void WaveCompleted();
    bool EnemyIsAlive();

    int nextWave = 0;                  // index into waves
    float waveCountDown = 0.0f;        // seconds until the next wave; set at creation
    float searchCountDown = 1.0f;      // seconds until the next look for living enemies
    SpawnState state = SpawnState::COUNTING;
};

}  // namespace iw
