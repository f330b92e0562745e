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

    // What the step's sync and the contact dispatch read of a collider, two to a cache line by its slot
    // index, so neither visits the collider or its entity for it. A slot's id matches exactly while
    // its collider is in the physics world, as every removal goes through this scene.
    struct alignas(32) Slot {
        ColliderId id;                   // unset while the slot holds no collider of ours
        Entity* entity = nullptr;
        const Transform* pose = nullptr;
        uint32_t poseVersion = 0;        // low bits of the transform version last given to the physics world
        uint8_t listensTo = 0;
        bool filterStale = false;        // a component joined the entity, or the listening knowledge moved on
        bool onBody = false;             // registered on a body (its collider's def.body), which may pose it
    };
    // The rest, read only on the rarer paths.
    struct SlotMore {
        Collider2D* collider = nullptr;
        // The one component of the entity that reacts to contacts, when there is exactly one: a fresh
        // filter lets the dispatch call it without going through the entity's components.
        Component* soleContact = nullptr;
    };
    static uint32_t versionBits(const Transform& t) { return static_cast<uint32_t>(t.version()); }
    // The listening knowledge every fresh filter was computed with; when it moves on, every filter is
    // marked stale at the next sync.
    unsigned long long filtersKnowledge = 0;

    World& world;
    PhysicsWorld sim;
    std::vector<Rigidbody2D*> bodies;        // by body slot index
    std::vector<Slot> slots;                 // by collider slot index
    std::vector<SlotMore> slotsMore;         // likewise
};

}  // namespace iw
