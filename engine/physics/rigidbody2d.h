#pragma once
// A 2D body: dynamic (velocity, forces, impulses, torques; mass and inertia 1 unless set) or
// kinematic. Its colliders on the same entity move with it; after each step its pose is written
// back to the entity, and setting the entity's transform teleports it before the next step.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace iw {

class PhysicsScene;

class Rigidbody2D final : public Component {
public:
    BodyType bodyType() const { return def.type; }
    void setBodyType(BodyType type);
    glm::vec2 velocity() const;
    void setVelocity(glm::vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float mass() const { return def.mass; }
    void setMass(float m);
    float inertia() const { return def.inertia; }
    void setInertia(float i);
    void addForce(glm::vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    BodyId id() const { return body; }

private:
    friend class PhysicsScene;
    void onEnable() override;
    void onDisable() override;

    BodyDef def;
    BodyId body;
    PhysicsScene* scene = nullptr;
    unsigned long long syncedVersion = ~0ull;   // transform version the body last matched
};

}  // namespace iw
