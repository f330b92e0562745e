#pragma once
// Hovers near the top and keeps sideways away from the player, firing its side thrusters as it goes,
// then leaves downward once its hover time has run out.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class RangedEnemyMovement final : public Component {
public:
    float _MovementSpeed = 3.0f;      // units per second, for every move
    Handle<Entity> exhaustLeft;       // thruster flames, switched on and off (scene)
    Handle<Entity> exhaustRight;
    Handle<Entity> exhaustCenter;
    Handle<Entity> exhaustCenterDown; // the downward flame, lit only while leaving
    Handle<Entity> target;            // the player, refreshed every frame tick
    float oldPosition = 0.0f;         // own x at the end of the previous frame
    float timeToFlyAway = 17.0f;      // seconds of hovering before it leaves

private:
    void onCreate() override;
    void frameTick() override;
    void lateTick() override;

    void stepTowards(glm::vec3 point);
    void sideFlames(bool left, bool right);

    glm::vec3 _CurrentWaypoint{2.0f, 2.5f, 0.0f};        // right station
    glm::vec3 _CurrentWaypointTwo{-2.0f, 2.5f, 0.0f};    // left station
    glm::vec3 _CurrentWaypointThree{0.0f, 2.5f, 0.0f};   // centre station
    glm::vec3 _CurrentWaypointFour{0.0f, -8.0f, 0.0f};   // exit point
    float flyAwayTime = 0.0f;                            // seconds of hovering left
};

}  // namespace iw
