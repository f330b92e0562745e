#include "game/enemies/enemy_movement.h"

#include <cmath>

#include "engine/math/math.h"

namespace iw {

void EnemyMovement::onCreate() {
    myRigidbody = get<Rigidbody2D>();
    enemyStartPosition = transform().position().x;
}

void EnemyMovement::frameTick() {
    switch (currentState) {
    case states::straight:
        myRigidbody->setVelocity({myRigidbody->velocity().x, -speed});
        break;
    case states::wavy:
        newY = transform().position().y - yChange;
        newX = shift + amplitude * std::sin(newY * period);
        transform().setPosition({newX, newY, 0.0f});
        break;
    case states::loop:
        break;
    }
    // Compares the x just computed with last tick's x; outside the wavy state newX is stale on purpose.
    if (newX > enemyStartPosition)
        rb->transform.setRotation(euler(0.0f, -tiltAngle, 0.0f));
    else if (newX < enemyStartPosition)
        rb->transform.setRotation(euler(0.0f, tiltAngle, 0.0f));
    enemyStartPosition = transform().position().x;
}

}  // namespace iw
