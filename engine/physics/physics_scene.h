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
    void componentAdded(Entity& entity) override;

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

    // Everything the step and the contact dispatch read of a collider, in one cache line by its slot
    // index, so neither visits the collider or its entity for it. A slot's id matches exactly while
    // its collider is in the physics world, as every removal goes through this scene.
    struct alignas(64) Slot {
        ColliderId id;                        // unset while the slot holds no collider of ours
        Entity* entity = nullptr;
        Collider2D* collider = nullptr;
        const Transform* pose = nullptr;
        unsigned long long poseVersion = 0;   // transform version last given to the physics world
        BodyId body;                          // the body it was registered on, if any
        unsigned long long filterEpoch = 0;   // listening knowledge the filter was computed with
        uint32_t listensTo = 0;
        bool filterStale = false;             // a component joined the entity since
    };

    World& world;
    PhysicsWorld sim;
    std::vector<Rigidbody2D*> bodies;        // by body slot index
    std::vector<Slot> slots;                 // by collider slot index
};

}  // namespace iw
