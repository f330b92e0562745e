#pragma once
// The first rotating emitter: turns by +setAngle after each shot and stops for good once the enemy
// it watches is below 6 health.

#include "game/enemies/rotating_emitter.h"

namespace iw {

class EnemyHealth;

class CircularFirePatern final : public RotatingEmitter {
public:
    CircularFirePatern() : RotatingEmitter(0.0f, 0.5f, +1.0f) {}

    Handle<EnemyHealth> enemyHealth;   // the health it watches

    static constexpr int stopBelowHealth = 6;   // the emitter goes quiet below this health

private:
    void frameTick() override;
};

}  // namespace iw
