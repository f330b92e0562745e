#pragma once
// Bodies, colliders and the begin/end tracking of touching collider pairs between fixed steps.
//
// Overlap events only: there is no contact response, no gravity and no sleeping. The module knows nothing
// of entities; the binding keeps one id per body or collider, stores the owner's creation serial in each
// collider's userKey and calls step() once per fixed step.
//
// Units: world units, seconds, angles in degrees counter-clockwise. The dynamics law is semi-implicit Euler:
//   v += (F / m) * dt + J / m
//   w += ((T / I) * dt + Jt / I) * 180/pi      (T in N*m gives rad/s^2; w is stored in degrees per second)
//   position += v * dt,  angle += w * dt        (with the new v and w)
// Forces, torques and impulses are accumulated between steps and cleared by each step.

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/physics/shape_overlap.h"

namespace iw {

// Handles stay valid until removal; a reused slot gets a new generation, so stale handles are detected.
struct BodyId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool isSet() const { return index != UINT32_MAX; }  // set, not necessarily alive: see contains()
    friend bool operator==(BodyId, BodyId) = default;
};

struct ColliderId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool isSet() const { return index != UINT32_MAX; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

enum class BodyType : uint8_t {
    Dynamic,    // moved by velocity, forces, impulses and torques
    Kinematic,  // moved by its velocity only; forces and impulses are ignored
};

enum class ForceMode : uint8_t {
    Force,    // continuous: scaled by the step time
    Impulse,  // instant change of momentum, applied whole at the next step
};

struct Pose {
    glm::vec2 position{0.0f};  // world units
    float angle = 0.0f;        // degrees, counter-clockwise
};

// Creation settings of a body; body() reads back the current values in the same form.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    glm::vec2 position{0.0f};      // world units
    float angle = 0.0f;            // degrees; kept within (-360, 360) once the body turns
    glm::vec2 velocity{0.0f};      // units per second
    float angularVelocity = 0.0f;  // degrees per second
    float mass = 1.0f;             // kg, positive
    float inertia = 1.0f;          // kg*m^2 about z, positive
};

// Creation settings of a collider; collider() reads back the current values in the same form.
struct ColliderDef {
    ShapeType shape = ShapeType::Circle;
    float radius = 0.5f;          // circle radius, world units
    glm::vec2 halfExtents{0.5f};  // box half width and half height, along the owner's axes
    glm::vec2 offset{0.0f};       // from the owner's origin, in the owner's axes
    bool trigger = false;         // a pair with a trigger reports trigger events, else collision events
    bool enabled = true;          // a disabled collider pairs with nothing
    BodyId body;                  // owner body; unset: body-less, posed by setColliderPose
    Pose pose;                    // owner pose of a body-less collider (for an attached one: the last step's)
    uint64_t userKey = 0;         // owner identity and event order; equal non-zero keys never pair
    uint32_t tags = 1;            // what this collider is, as bits the binding assigns
    uint32_t listensTo = ~uint32_t{0};  // tag bits its owner reacts to; 0: nobody on this side listens
};

enum class ContactKind : uint8_t {
    TriggerBegin,    // at least one side is a trigger and the pair started to overlap
    TriggerEnd,      // a trigger pair stopped overlapping (bookkeeping; the game needs begins only)
    CollisionBegin,  // two solid colliders started to overlap
    CollisionEnd,    // two solid colliders stopped overlapping
};

// Side a is the one with the lower (userKey, index), so the events of all collider pairs between the
// same two owners are adjacent and the binding can report one contact per owner pair.
struct ContactEvent {
    ContactKind kind;
    ColliderId a, b;
    uint64_t keyA = 0, keyB = 0;
};

struct ContactPair {
    ColliderId a, b;  // ordered as in ContactEvent
    uint64_t keyA = 0, keyB = 0;
    bool trigger = false;
};

class PhysicsWorld {
public:
    // Edge of a broadphase grid cell in world units. On the bullets-and-enemies scene (colliders 0.06 to
    // 0.8 across) 0.7 to 1.5 measured alike and smaller cells were slower; a collider covering more than
    // 64 cells (a boss hull, a bomb blast) is tested against all others instead of filling the grid.
    float cellSize = 1.0f;

    // Bodies.
    BodyId addBody(const BodyDef& def);
    // Colliders on the body turn body-less and keep the last stepped pose until setColliderPose.
    void removeBody(BodyId id);
    bool contains(BodyId id) const;
    const BodyDef& body(BodyId id) const;
    Pose bodyPose(BodyId id) const;
    // A teleport: the body starts the next step from here.
    void setBodyPose(BodyId id, glm::vec2 position, float angle);
    void setBodyType(BodyId id, BodyType type);
    void setBodyVelocity(BodyId id, glm::vec2 velocity);
    void setBodyAngularVelocity(BodyId id, float degreesPerSecond);
    void setBodyMass(BodyId id, float mass);        // non-positive values are ignored
    void setBodyInertia(BodyId id, float inertia);  // non-positive values are ignored
    void addForce(BodyId id, glm::vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(BodyId id, float torque, ForceMode mode = ForceMode::Force);
    // Bodies whose pose the last step changed, in storage order, for the pose write-back.
    std::span<const BodyId> movedBodies() const { return moved; }

    // Colliders.
    ColliderId addCollider(const ColliderDef& def);
    // Its pairs vanish silently: no event ever names a removed collider.
    void removeCollider(ColliderId id);
    bool contains(ColliderId id) const;
    const ColliderDef& collider(ColliderId id) const;
    // Attach to a body, or detach with an unset id (it stays where it was).
    void setColliderBody(ColliderId id, BodyId body);
    // Owner pose of a body-less collider; ignored while it is attached to a live body.
    void setColliderPose(ColliderId id, glm::vec2 position, float angle);
    // Disabling drops the collider's pairs silently (no end events); enabling again while overlapping
    // gives a new begin at the next step, even if no step ran in between.
    void setColliderEnabled(ColliderId id, bool enabled);
    // Changing the kind of a collider also restarts its pairs: the old ones drop silently, new ones begin.
    void setColliderTrigger(ColliderId id, bool trigger);
    void setCircle(ColliderId id, float radius);
    void setBox(ColliderId id, glm::vec2 halfExtents);
    void setColliderOffset(ColliderId id, glm::vec2 offset);
    // A pair is examined only if one side listens to the other's tags:
    // (a.listensTo & b.tags) != 0 || (b.listensTo & a.tags) != 0. Changing the filter keeps live pairs
    // until the next step decides; a pair filtered out then ends like a separation.
    void setColliderFilter(ColliderId id, uint32_t tags, uint32_t listensTo);
    // Restarts the collider's pairs like a trigger change (the key is part of the pair's identity).
    void setColliderUserKey(ColliderId id, uint64_t key);

    // Integrates the bodies, places the colliders and finds which pairs began and ended.
    void step(float dt);
    // Events of the last step, sorted by (keyA, keyB, a.index, b.index).
    std::span<const ContactEvent> events() const { return stepEvents; }
    // The events an owner needs to hear, as places in events(), in order: every kind but a trigger's
    // end, and only the first of each kind for each pair of owner keys, however many of their
    // colliders touch (the events of one key pair are neighbours). Noted while the events are made,
    // where their kind is known anyway, so a reader need not pass over all of them.
    std::span<const uint32_t> ownerEvents() const { return stepOwnerEvents; }
    // Pairs touching as of the last step, sorted like the events (a collider removed or disabled since is
    // still listed until the next step).
    std::span<const ContactPair> touching() const { return touchingPairs; }

    size_t bodyCount() const { return bodies.size(); }
    size_t colliderCount() const { return colliders.size() - freeColliderSlots.size(); }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Slot {
        uint32_t dense = kNone;    // index in the data arrays (a collider's own slot), kNone while free
        uint32_t generation = 0;   // bumped on removal
        uint32_t incarnation = 0;  // collider slots: bumped whenever its pairs must restart
    };
    struct BodyState {
        glm::vec2 force{0.0f}, impulse{0.0f};
        float torque = 0.0f, angularImpulse = 0.0f;
        uint32_t slot = 0;
    };
    struct ColliderState {
        uint32_t slot = 0;
        uint32_t filterClass = 0;
    };
    // An enabled collider placed for this step, split by use: what the pair test needs after an overlap,
    // its shape, and its bounds and grid cells.
    struct ProxyInfo {
        uint64_t key;
        uint32_t slot, bodySlot, generation, incarnation, filterClass;
        bool trigger, box;
    };
    // Bounds as centre and half size, and the grid cells covered (inclusive; empty, x1 < x0, for a big
    // proxy), one array per field so the cell pass vectorises.
    struct ProxyColumns {
        std::vector<float> cx, cy, hx, hy;
        std::vector<int32_t> x0, y0, x1, y1;
        void resize(size_t n);
    };
    struct PairRecord {
        uint32_t incA, incB;
    };
    // A pair found this step: its proxies (p the lower side) and, where the keys pack, its sort key.
    struct FoundPair {
        uint64_t key;
        uint32_t p, q;
    };
    struct Run {
        uint32_t filterClass, begin, end;
    };
    // Filter classes: one per distinct (tags, listensTo), never dropped; meets says which classes pair.
    struct FilterClass {
        uint32_t tags, listensTo;
        bool active;  // meets some class, so it enters the broadphase
    };

    uint32_t colliderDense(ColliderId id) const;
    uint32_t bodyDense(BodyId id) const;
    void restartPairs(uint32_t dense);
    uint32_t classOf(uint32_t tags, uint32_t listensTo);
    bool classesMeet(uint32_t a, uint32_t b) const { return meets[a * classes.size() + b] != 0; }

    void integrate(float dt);
    void placeColliders();
    void findPairs();
    template <class Grid>
    void sortEntries(const Grid& grid, uint32_t bucketCount);
    void cellPairs(uint32_t i, uint32_t from, uint32_t to);
    WorldShape proxyShape(uint32_t proxy) const;
    void addPair(uint32_t p, uint32_t q, bool exact);
    void sortNewPairs();
    void trackPairs();

    std::vector<Slot> bodySlots, colliderSlots;
    std::vector<uint32_t> freeBodySlots, freeColliderSlots;  // reused last-in first-out
    std::vector<BodyDef> bodies;
    std::vector<BodyState> bodyStates;
    std::vector<ColliderDef> colliders;
    std::vector<ColliderState> colliderStates;
    std::vector<FilterClass> classes;
    std::vector<uint8_t> meets;

    // Per-step scratch, kept to avoid allocations in steady state.
    std::vector<BodyId> moved;
    std::vector<ProxyInfo> proxyInfo;
    std::vector<WorldShape> proxyShapes;  // boxes only: a circle's shape is its bounds
    ProxyColumns proxyBounds;
    std::vector<float> cellScratch;
    std::vector<uint32_t> classOrder, classCounts, bigProxies, bucketStarts;
    size_t gridEntries = 0;  // (proxy, cell) entries of the grid proxies this step
    int32_t gridX0 = 0, gridY0 = 0, gridX1 = -1, gridY1 = -1;  // the cells the grid proxies span
    // A proxy's presence in one grid cell, sorted by bucket; one array per field so the cell loop
    // vectorises. For a circle the bounds also give the exact shape (hx is the radius). The cell tells
    // apart the cells that share a bucket. The proxy index carries flags in its top bits (first column,
    // first row, box).
    struct CellColumns {
        std::vector<float> cx, cy, hx, hy;
        std::vector<uint32_t> cell, proxy, filterClass;
        void resize(size_t n);
    } sorted;
    // What an entry copies of its proxy, in one record: the sort scatters only the entry's cell and
    // proxy, then fills the other columns in order, one record read each.
    struct alignas(32) EntrySource {
        float cx, cy, hx, hy;
        uint32_t filterClass;
    };
    std::vector<EntrySource> entrySources;
    std::vector<uint8_t> hits;
    std::vector<Run> runs;
    // This step's pairs; foundScratch is the radix sort's other buffer. When every proxy's key less
    // keyBase fits in packShift (at most 32) bits, a pair's key is its two keys so reduced, packed into
    // one word (packed); packedBits gathers the bits the pairs' keys use.
    std::vector<FoundPair> found, foundScratch;
    std::vector<uint32_t> radixCounts;
    uint64_t keyBase = 0, packedBits = 0;
    int packShift = 0;
    bool packed = false;

    // Touching pairs, sorted like the events, with the incarnations they were found under; the merge output.
    std::vector<ContactPair> touchingPairs, pairScratch;
    std::vector<PairRecord> touchingRecords, recordScratch;
    std::vector<ContactEvent> stepEvents;
    std::vector<uint32_t> stepOwnerEvents;
};

}  // namespace iw
