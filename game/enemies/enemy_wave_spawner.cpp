#include "game/enemies/enemy_wave_spawner.h"

#include "engine/core/world.h"

namespace iw {

void EnemyWaveSpawner::onCreate() {
    // Reported once; the spawner still runs, it just has nowhere to put enemies.
    if (spawnPoints.empty()) log().error("No spawn points referenced!");
    waveCountDown = timeBetweenWaves;
}

void EnemyWaveSpawner::frameTick() {
    if (state == SpawnState::WAITING) {
        if (EnemyIsAlive()) return;
        // Falls through: the fresh countdown already loses this frame's time.
        WaveCompleted();
    }
    if (waveCountDown > 0.0f) {
        waveCountDown -= deltaTime();
        return;
    }
    // The countdown stays at or below 0 while a wave is spawned; only completing the wave resets it.
    if (state != SpawnState::SPAWNING && !waves.empty()) start(SpawnWave(waves[std::size_t(nextWave)]));
}

Sequence EnemyWaveSpawner::SpawnWave(Wave wave) {
    state = SpawnState::SPAWNING;
    for (int i = 0; i < wave.enemyCount; ++i) {
        SpawnEnemy(wave.enemyTemplate);
        co_await wait(1.0f / wave.spawnRate);
    }
    state = SpawnState::WAITING;
}

void EnemyWaveSpawner::SpawnEnemy(const TemplateRef& enemy) {
    // An unset template is a scene error: the hook guard logs it and the game goes on.
    if (!enemy) throw MissingReference(typeName() + " enemy template");
    // Without spawn points the wave keeps its rhythm but places nothing.
    if (spawnPoints.empty()) return;
    const int pick = random().range(0, int(spawnPoints.size()));
    const Transform& at = spawnPoints[std::size_t(pick)]->transform;
    spawn(*enemy, at.position(), at.rotation());
}

void EnemyWaveSpawner::WaveCompleted() {
    state = SpawnState::COUNTING;
    waveCountDown = timeBetweenWaves;
    nextWave = nextWave + 1 >= int(waves.size()) ? 0 : nextWave + 1;
}

bool EnemyWaveSpawner::EnemyIsAlive() {
    // Looks at the scene at most once a second; the countdown keeps its value between waves.
    searchCountDown -= deltaTime();
    if (searchCountDown > 0.0f) return true;
    searchCountDown = 1.0f;
    return findTagged("Enemy") != nullptr;
}

}  // namespace iw
