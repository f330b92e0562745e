#pragma once
// The physics phase of the frame: keeps the physics world in step with the entities and turns its
// events into contact hooks.

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace iw {

class Collider2D;
class Rigidbody2D;

class PhysicsScene final : public PhysicsPhase {
public:
    explicit PhysicsScene(World& world) : world(world) {}
    // The world's physics phase, installed on first use.
    static PhysicsScene& of(World& world);

    void step(float dt) override;
    void clear() override;

    PhysicsWorld& physics() { return sim; }

    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    // Recomputes which kinds of pair the collider's entity can react to.
    void refreshFilter(Collider2D& c);

private:
    void sync();
    void writeBack();
    void dispatch();
    Rigidbody2D* bodyOn(const Entity& e) const;

    World& world;
    PhysicsWorld sim;
    std::vector<Rigidbody2D*> bodies;        // by body slot index
    std::vector<Collider2D*> colliders;      // by collider slot index
    std::vector<Collider2D*> live;           // in registration order, for the per-step sync
    std::vector<ContactEvent> pending;
};

}  // namespace iw
