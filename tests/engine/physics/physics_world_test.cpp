/*
 * Drives a 2D physics world through its public calls and checks which contacts it reports. Most
 * tests share a small fixture: it adds colliders on dynamic, kinematic or no bodies, moves them,
 * steps the world once and returns the kinds of that step's events. Changes made between steps
 * show up as events only at the next step, so each expectation reads the event list after the step
 * that produced it. Other tests cover forces and the list of moved bodies, and the last one
 * compares the world with a brute-force check of all pairs over many steps.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace iw {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the same namespace as
// ContactKind. Inside the unnamed namespace below it would not be found, and failures would not
// print these names.
void PrintTo(ContactKind k, std::ostream* os) {
    // The enumerator's value is the index, so the names must follow the order of the enum, and a
    // new kind needs an entry here or the lookup reads past the array.
    const char* names[] = {"TriggerBegin", "TriggerEnd", "CollisionBegin", "CollisionEnd"};
    *os << names[static_cast<int>(k)];
}

namespace {

// Both moveTo's velocities and stepKinds use this step length. Stepping a world by another length
// after moveTo would leave bodies short of their target or beyond it.
constexpr float kDt = 0.02f;

// Tells how a collider gets its place: from a body that has velocity, or, for Bodyless, from the
// collider's own pose.
enum class Owner { Dynamic, Kinematic, Bodyless };

// A collider and, unless body-less, the body it rides on.
struct Thing {
    // Kept so that moveTo can choose between setting a velocity and setting a pose.
    Owner owner;
    // Stays default-constructed for a Bodyless thing, so it must not be passed to body calls then.
    BodyId body;
    ColliderId collider;
};

// GoogleTest builds a new fixture for each TEST_F, so every test starts with an empty world. Tests
// that loop over cases assign a new world themselves.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    // The position goes to the body if there is one and to the collider's pose otherwise.
    // Colliders with equal keys count as one owner and do not pair, so callers that expect contact
    // must pass different keys.
    Thing add(Owner owner, glm::vec2 at, float radius, bool trigger, uint64_t key) {
        Thing t{owner, {}, {}};
        ColliderDef c;
        c.radius = radius;
        c.trigger = trigger;
        c.userKey = key;
        if (owner == Owner::Bodyless) {
            c.pose.position = at;
        } else {
            // The body has to exist first, because the collider is tied to it by the id returned
            // here.
            t.body = world.addBody(
                {.type = owner == Owner::Dynamic ? BodyType::Dynamic : BodyType::Kinematic, .position = at});
            c.body = t.body;
        }
        t.collider = world.addCollider(c);
        return t;
    }

    // Gets the thing to x by the end of the next step: bodies by their velocity, body-less ones by pose.
    void moveTo(const Thing& t, float x) {
        if (t.owner == Owner::Bodyless) {
            world.setColliderPose(t.collider, {x, 0}, 0);
        } else {
            // Velocity is distance over step time: going from x = 3 to 1.5 gives -1.5 / 0.02 =
            // -75, which covers exactly -1.5 in one step. Aiming at the current x gives zero and
            // so stops the body; without that it would coast on at its last velocity.
            world.setBodyVelocity(t.body, {(x - world.bodyPose(t.body).position.x) / kDt, 0});
        }
    }

    // Steps once and returns the event kinds in the order the world lists them. The kinds are
    // copied out, so a result stays valid after further steps; the full events can still be read
    // from the world until it steps again.
    std::vector<ContactKind> stepKinds() {
        world.step(kDt);
        std::vector<ContactKind> kinds;
        for (const ContactEvent& e : world.events()) kinds.push_back(e.kind);
        return kinds;
    }
};

using Kinds = std::vector<ContactKind>;
// A named empty list, because a bare {} cannot be passed to EXPECT_EQ as an argument with a type
// to deduce.
const Kinds kNone{};

// One combination of owners and trigger flags. The same script of moves runs for each, so a new
// combination needs just a new row.
struct PairCase {
    const char* name;
    Owner a, b;
    bool triggerA, triggerB;
};

// Thing a rests at x = 0 while b goes from 3 to 1.5, to 0.5, stays, and goes back to 3. With radii
// summing to 1, only the third and the last step cross the contact distance, so exactly one begin
// and one end are expected for every mix of owners.
TEST_F(PhysicsWorldTest, PairsBeginAndEndWhateverTheOwners) {
    const PairCase cases[] = {
        {"dynamic trigger, dynamic solid", Owner::Dynamic, Owner::Dynamic, true, false},
        {"dynamic solids", Owner::Dynamic, Owner::Dynamic, false, false},
        {"dynamic solid, kinematic solid", Owner::Dynamic, Owner::Kinematic, false, false},
        {"two kinematic, one trigger", Owner::Kinematic, Owner::Kinematic, false, true},
        {"two kinematic solids", Owner::Kinematic, Owner::Kinematic, false, false},
        {"body-less trigger, dynamic", Owner::Bodyless, Owner::Dynamic, true, false},
        {"kinematic, body-less trigger", Owner::Kinematic, Owner::Bodyless, false, true},
        {"two body-less triggers", Owner::Bodyless, Owner::Bodyless, true, true},
        {"two body-less solids", Owner::Bodyless, Owner::Bodyless, false, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lasts for the whole loop, so without a new world the colliders of earlier
        // cases would still be there and make contacts of their own.
        world = PhysicsWorld{};
        const Thing a = add(c.a, {0, 0}, 0.5f, c.triggerA, 1);
        const Thing b = add(c.b, {3, 0}, 0.5f, c.triggerB, 2);
        // One trigger is enough to turn the pair into a trigger pair; collision events are left
        // for two solids.
        const bool trigger = c.triggerA || c.triggerB;
        const ContactKind begin = trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin;
        const ContactKind end = trigger ? ContactKind::TriggerEnd : ContactKind::CollisionEnd;

        EXPECT_EQ(stepKinds(), kNone);
        moveTo(b, 1.5f);  // 1.5 apart, radii sum 1
        EXPECT_EQ(stepKinds(), kNone);
        moveTo(b, 0.5f);
        EXPECT_EQ(stepKinds(), Kinds{begin});
        // A fatal check, since the lines below index the first event and must not run on an empty
        // list.
        ASSERT_EQ(world.events().size(), 1u);
        EXPECT_EQ(world.events()[0].a, a.collider);  // lower key first
        EXPECT_EQ(world.events()[0].b, b.collider);
        EXPECT_EQ(world.events()[0].keyA, 1u);
        EXPECT_EQ(world.events()[0].keyB, 2u);
        // Not a repeat by mistake: a body still carries the -50 that brought it from 1.5 to 0.5,
        // and would reach -0.5 in the next step. Aiming at its present place sets the velocity to
        // zero and keeps the pair in contact.
        moveTo(b, 0.5f);
        EXPECT_EQ(stepKinds(), kNone) << "no stay events";
        ASSERT_EQ(world.touching().size(), 1u);
        EXPECT_EQ(world.touching()[0].trigger, trigger);
        moveTo(b, 3.0f);
        EXPECT_EQ(stepKinds(), Kinds{end});
        EXPECT_TRUE(world.touching().empty());
    }
}

// Disabling and enabling are not symmetrical: switching a collider off ends its contacts without
// an event, while switching it on over another collider reports a new begin.
TEST_F(PhysicsWorldTest, ReenabledWhileOverlappingBeginsAgain) {
    const Thing a = add(Owner::Kinematic, {0, 0}, 0.5f, true, 1);
    add(Owner::Bodyless, {0.2f, 0}, 0.5f, false, 2);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::TriggerBegin}) << "created overlapping";
    world.setColliderEnabled(a.collider, false);
    EXPECT_EQ(stepKinds(), kNone) << "disabling drops the pair silently";
    EXPECT_EQ(stepKinds(), kNone);
    world.setColliderEnabled(a.collider, true);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::TriggerBegin});
    EXPECT_EQ(stepKinds(), kNone);
    // Off and on again with no step between still counts as coming back.
    world.setColliderEnabled(a.collider, false);
    // At both steps the collider is enabled and overlapping, so comparing only those two states
    // would show no change. The begin below requires that the disabling call itself makes the
    // world forget the pair.
    world.setColliderEnabled(a.collider, true);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::TriggerBegin});
}

// With radii summing to 0.6, the jump from (10, 10) to 0.4 away makes contact although neither
// body has any velocity. The overlap must therefore be found from where the bodies are, not from
// how they moved.
TEST_F(PhysicsWorldTest, TeleportIntoOverlapBeginsAtNextStep) {
    add(Owner::Dynamic, {0, 0}, 0.3f, true, 1);  // at rest
    const Thing b = add(Owner::Dynamic, {10, 10}, 0.3f, false, 2);
    EXPECT_EQ(stepKinds(), kNone);
    world.setBodyPose(b.body, {0.4f, 0}, 90.0f);
    // Read before any step: the new pose is visible at once, and only the contact waits for the
    // step.
    EXPECT_EQ(world.bodyPose(b.body).position, glm::vec2(0.4f, 0));
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::TriggerBegin});
    EXPECT_TRUE(world.movedBodies().empty()) << "a teleport is not a step's own motion";
}

// Follows one contact through the removal of a collider, the reuse of its slot and the removal of
// the other collider's body. Each part starts from the state the previous one left, so the order
// of the blocks matters.
TEST_F(PhysicsWorldTest, RemovalMidContactLeavesNoLaterEvent) {
    const Thing a = add(Owner::Kinematic, {0, 0}, 0.5f, false, 1);
    const Thing b = add(Owner::Bodyless, {0.5f, 0}, 0.5f, false, 2);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::CollisionBegin});
    world.removeCollider(b.collider);
    EXPECT_FALSE(world.contains(b.collider));
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_EQ(stepKinds(), kNone) << "no end naming the removed collider, nor a pair with its empty slot";
    // The freed slot comes back under a new generation and starts afresh.
    ColliderDef def;
    def.pose.position = {0.5f, 0};
    def.userKey = 3;
    const ColliderId c = world.addCollider(def);
    // The index is the same but the ids differ, which is what lets an old id be told from the
    // slot's new occupant.
    EXPECT_EQ(c.index, b.collider.index);
    EXPECT_NE(c, b.collider);
    EXPECT_EQ(world.colliderCount(), 2u);
    // The old id must still be refused after its slot is filled again; otherwise its holder would
    // act on someone else's collider.
    EXPECT_FALSE(world.contains(b.collider));
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::CollisionBegin});
    // Key 1 is lower than key 3, so the new collider is the event's second side.
    EXPECT_EQ(world.events()[0].b, c);
    // Removing the body keeps its collider, body-less where the body last was.
    world.removeBody(a.body);
    // No event means the contact with c went on: the collider neither vanished nor jumped when it
    // lost its body.
    EXPECT_EQ(stepKinds(), kNone);
    EXPECT_FALSE(world.collider(a.collider).body.isSet());
    // The pose can now be set on the collider directly. At 5 it is 4.5 away from c, beyond the
    // radii, and since both colliders still exist the end is reported this time.
    world.setColliderPose(a.collider, {5, 0}, 0);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::CollisionEnd});
}

// Four overlapping colliders could form six pairs. Keys 1 and 7 share a body and the two with key
// 9 share an owner, so those two pairs drop out and four remain.
TEST_F(PhysicsWorldTest, SameBodyOrSameOwnerNeverPairs) {
    const Thing a = add(Owner::Dynamic, {0, 0}, 0.5f, true, 1);
    ColliderDef second;
    second.body = a.body;
    second.userKey = 7;  // even with another key, one body's colliders never meet
    second.shape = ShapeType::Box;
    world.addCollider(second);
    add(Owner::Bodyless, {0.1f, 0}, 0.5f, true, 9);
    add(Owner::Bodyless, {0.2f, 0}, 0.5f, true, 9);  // same owner key as the one before
    world.step(kDt);
    std::set<std::pair<uint64_t, uint64_t>> keys;
    for (const ContactEvent& e : world.events()) keys.insert({e.keyA, e.keyB});
    // The set folds the two colliders with key 9 together, leaving two key pairs; the event count
    // below shows that both of them were met by each collider on the body.
    EXPECT_EQ(keys, (std::set<std::pair<uint64_t, uint64_t>>{{1, 9}, {7, 9}}));
    EXPECT_EQ(world.events().size(), 4u);
}

// A pair is made when at least one side's listening mask shares a bit with the other's tags. In
// "bullet listens to enemies" the bullet's mask 2 meets the enemy's tag 2, so the enemy's own mask
// of 0 does not matter.
TEST_F(PhysicsWorldTest, PairsNobodyListensToAreSkipped) {
    // Each tag is a bit of its own, so that a mask can hold several.
    constexpr uint32_t kBullet = 1, kEnemy = 2, kPickup = 4;
    struct FilterCase {
        const char* name;
        uint32_t tagsA, listensA, tagsB, listensB;
        bool paired;
    };
    const FilterCase cases[] = {
        {"nobody listens", kBullet, 0, kBullet, 0, false},
        {"bullets ignore bullets", kBullet, kEnemy, kBullet, kEnemy, false},
        {"enemy listens to bullets", kBullet, 0, kEnemy, kBullet, true},
        {"bullet listens to enemies", kBullet, kEnemy, kEnemy, 0, true},
        {"enemy listens to pickups only", kBullet, 0, kEnemy, kPickup, false},
        {"default listens to all", 1, ~0u, kPickup, 0, true},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = PhysicsWorld{};
        const Thing a = add(Owner::Kinematic, {0, 0}, 0.5f, true, 1);
        const Thing b = add(Owner::Bodyless, {0.1f, 0}, 0.5f, false, 2);
        // Set after the colliders are added but before the first step, so the pair is judged by
        // these masks from the start.
        world.setColliderFilter(a.collider, c.tagsA, c.listensA);
        world.setColliderFilter(b.collider, c.tagsB, c.listensB);
        EXPECT_EQ(stepKinds(), c.paired ? Kinds{ContactKind::TriggerBegin} : kNone);
    }
}

// The colliders are 1 apart and the second has radius 0.2. Radius 0.9 reaches 1.1 and begins the
// contact, 0.85 still reaches 1.05 and so reports nothing, and 0.5 reaches only 0.7 and ends it.
TEST_F(PhysicsWorldTest, RadiusChangeTakesEffectAtNextStep) {
    const Thing a = add(Owner::Bodyless, {0, 0}, 0.2f, false, 1);
    add(Owner::Bodyless, {1, 0}, 0.2f, false, 2);
    EXPECT_EQ(stepKinds(), kNone);
    world.setCircle(a.collider, 0.9f);
    EXPECT_TRUE(world.touching().empty()) << "nothing changes before the step";
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::CollisionBegin});
    world.setCircle(a.collider, 0.85f);
    EXPECT_EQ(stepKinds(), kNone);
    world.setCircle(a.collider, 0.5f);
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::CollisionEnd});
}

TEST_F(PhysicsWorldTest, BoxTurnsWithItsBody) {
    // 45 degrees divided by the step time, so that one step turns the box by exactly 45 degrees.
    const BodyId body = world.addBody({.type = BodyType::Kinematic, .angularVelocity = 45.0f / kDt});
    ColliderDef hull;
    hull.shape = ShapeType::Box;
    hull.halfExtents = {1, 1};
    hull.body = body;
    hull.userKey = 1;
    world.addCollider(hull);
    add(Owner::Bodyless, {1.6f, 0}, 0.3f, true, 2);  // reached only by a corner turned 45 degrees
    // The turned corner lies about 1.414 from the centre, past the circle's near edge at 1.6 - 0.3
    // = 1.3, while the unturned side stops at 1. A begin in this very step shows that contacts are
    // judged after the bodies have turned.
    EXPECT_EQ(stepKinds(), Kinds{ContactKind::TriggerBegin});
    EXPECT_NEAR(world.bodyPose(body).angle, 45.0f, 1e-4f);
}

// An impulse changes velocity by itself, without the step time: (4, -2) over mass 2 gives (2, -1),
// whatever the length of the step.
TEST_F(PhysicsWorldTest, ImpulseAndTorqueActOverOneStep) {
    const BodyId b = world.addBody({.mass = 2.0f, .inertia = 0.5f});
    world.addForce(b, {4, -2}, ForceMode::Impulse);
    world.addTorque(b, 1.0f, ForceMode::Impulse);
    world.step(kDt);
    const BodyDef& s = world.body(b);
    EXPECT_EQ(s.velocity, glm::vec2(2, -1));      // J / m
    // 1 / 0.5 = 2 rad/s is about 114.6 degrees per second. Torque works in radians while the
    // body's angle and angular velocity are in degrees, so the conversion is needed.
    const float w = 2.0f * 180.0f / 3.14159265f;  // J / I rad/s, in degrees per second
    EXPECT_NEAR(s.angularVelocity, w, 1e-3f);
    // 2 * 0.02 = 0.04. Moving with the velocity from before the impulse would have left the body
    // at 0.
    EXPECT_NEAR(s.position.x, 2 * kDt, 1e-6f);  // semi-implicit: moves with the new velocity
    EXPECT_NEAR(s.angle, w * kDt, 1e-4f);
    world.step(kDt);
    EXPECT_EQ(world.body(b).velocity, glm::vec2(2, -1)) << "impulses are spent";
    EXPECT_NEAR(world.body(b).angularVelocity, w, 1e-3f);
}

// Unlike an impulse, a force is scaled by the step time: 10 / 2 * 0.1 = 0.5 and 4 / 2 * 0.1 = 0.2.
TEST_F(PhysicsWorldTest, ForceAndTorqueActOverOneStep) {
    const BodyId b = world.addBody({.mass = 2.0f});
    const BodyId k = world.addBody({.type = BodyType::Kinematic, .velocity = {1, 0}});
    // Longer than the usual step; nothing here relies on moveTo, so the length is free.
    const float dt = 0.1f;
    world.addForce(b, {10, 0});
    world.addForce(b, {0, 4});  // forces add up
    world.addTorque(b, 3.0f);
    world.addForce(k, {100, 100}, ForceMode::Impulse);
    world.step(dt);
    EXPECT_NEAR(world.body(b).velocity.x, 0.5f, 1e-6f);  // F / m * dt
    EXPECT_NEAR(world.body(b).velocity.y, 0.2f, 1e-6f);
    EXPECT_NEAR(world.body(b).position.x, 0.05f, 1e-6f);
    // The 0.3 rad/s is 3 * 0.1 divided by an inertia of 1, which the body leaves at its default.
    // Another default would change this figure.
    EXPECT_NEAR(world.body(b).angularVelocity, 0.3f * 180.0f / 3.14159265f, 1e-4f);
    EXPECT_EQ(world.body(k).velocity, glm::vec2(1, 0)) << "kinematic bodies ignore forces";
    EXPECT_NEAR(world.body(k).position.x, 0.1f, 1e-6f);
    // A force kept from the first step would bring the velocity to 1.0 here.
    world.step(dt);
    EXPECT_NEAR(world.body(b).velocity.x, 0.5f, 1e-6f) << "forces are cleared by the step";
}

// Turning on the spot counts as moving, just as drifting does. The list is compared in order, so
// the bodies are also expected in the order they were added.
TEST_F(PhysicsWorldTest, MovedBodiesListsOnlyWhatTheStepMoved) {
    const BodyId still = world.addBody({});
    const BodyId drifting = world.addBody({.type = BodyType::Kinematic, .velocity = {0, 1}});
    const BodyId spinning = world.addBody({.angularVelocity = 90.0f});
    // A force of zero must not put a resting body on the list.
    world.addForce(still, {0, 0});
    world.step(kDt);
    EXPECT_EQ(std::vector<BodyId>(world.movedBodies().begin(), world.movedBodies().end()),
              (std::vector<BodyId>{drifting, spinning}));
    EXPECT_NEAR(world.bodyPose(drifting).position.y, kDt, 1e-6f);
    EXPECT_NEAR(world.bodyPose(spinning).angle, 90.0f * kDt, 1e-5f);
}

TEST_F(PhysicsWorldTest, EventOrderDependsOnKeysNotOnCreationOrder) {
    // One trigger owner with two colliders against solids whose keys come in scrambled order. Forty solids
    // give eighty events, enough for the radix path; keys a trillion apart take the comparison path.
    auto run = [](std::vector<uint64_t> keys, uint64_t scale, uint64_t seed) {
        // The seed changes only the order of creation, and with it the slot each key gets.
        std::shuffle(keys.begin(), keys.end(), std::mt19937_64(seed));
        PhysicsWorld w;
        for (uint64_t k : keys) {
            ColliderDef c;
            c.userKey = k * scale;
            c.listensTo = 0;  // only the trigger listens, so the solids do not pair among themselves
            // Positions follow the key, not the creation order, and lie between 0.01 and 0.41,
            // well inside the trigger circle of radius 2.
            c.pose.position = {0.01f * static_cast<float>(k), 0};
            w.addCollider(c);
        }
        ColliderDef t;
        t.trigger = true;
        // A key in the middle of the range puts the trigger second in pairs with lower keys and
        // first in pairs with higher ones, so both sides of the ordering are used.
        t.userKey = 25 * scale;
        t.radius = 2.0f;
        w.addCollider(t);
        t.shape = ShapeType::Box;
        // The second collider has the same key, so it does not pair with the first and simply
        // doubles each contact.
        w.addCollider(t);
        w.step(kDt);
        std::vector<ContactEvent> events(w.events().begin(), w.events().end());
        std::vector<std::pair<uint64_t, uint64_t>> order;
        for (const ContactEvent& e : events) order.push_back({e.keyA, e.keyB});
        EXPECT_TRUE(
            std::is_sorted(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
                // Two events can have the same keys, because the trigger owner has two colliders;
                // the slot indices decide between them and keep the order strict.
                return std::tie(x.keyA, x.keyB, x.a.index, x.b.index) <
                       std::tie(y.keyA, y.keyB, y.a.index, y.b.index);
            }));
        return order;
    };
    std::vector<uint64_t> keys;
    for (uint64_t k = 1; k <= 41; ++k) {
        // Key 25 belongs to the trigger, and a solid with that key would not pair with it. Leaving
        // it out gives 40 solids, each met by two trigger colliders: 80 events.
        if (k != 25) keys.push_back(k);
    }
    for (const uint64_t scale : {uint64_t{1}, uint64_t{1} << 40}) {
        SCOPED_TRACE(scale);
        const auto first = run(keys, scale, 1);
        // Only the keys are compared, as slot indices may differ between two creation orders.
        EXPECT_EQ(first, run(keys, scale, 2));
        ASSERT_EQ(first.size(), 80u);
        EXPECT_EQ(first.front(), std::make_pair(1 * scale, 25 * scale));
        EXPECT_EQ(first[1], std::make_pair(1 * scale, 25 * scale)) << "both trigger colliders, side by side";
        // The 48 events with keys below 25 come first, then the 32 that have the trigger as first
        // side, ending with the highest solid key.
        EXPECT_EQ(first.back(), std::make_pair(25 * scale, 41 * scale));
    }
}

// The grid must find exactly the pairs an all-pairs test finds, with big colliders, boxes, filters and
// a far-off stray in the mix, and its begins and ends must be exactly the changes of that set. Without
// the stray the grid's cells are few enough to be indexed directly; the stray makes it hash them.
TEST_F(PhysicsWorldTest, BroadphaseAgreesWithAllPairs) {
    for (const bool withStray : {true, false}) {
        SCOPED_TRACE(withStray ? "hashed cells (a stray far off)" : "cells indexed directly");
        world = PhysicsWorld{};
        // Seeded anew in each pass, so that a failure can be repeated.
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        struct Item {
            ColliderId id;
            BodyId body;
        };
        std::vector<Item> items;
        // Small beside the largest shapes: the circle of radius 3 spans 12 cells, so a pair can
        // share many cells and must still be listed once.
        world.cellSize = 0.5f;
        for (int i = 0; i < 400; ++i) {
            const bool stray = withStray && i == 19;
            // About a third of the colliders have no body. The stray is kept off a body too,
            // because its pose is set on the collider itself.
            const bool hasBody = i % 3 != 0 && !stray;
            const float x = unit(rng) * 6 - 3, y = unit(rng) * 12 - 6;
            ColliderDef c;
            // Items 0 and 1 get key 1, items 2 and 3 get key 2, and so on.
            c.userKey = static_cast<uint64_t>(i / 2 + 1);  // pairs of colliders share an owner
            c.trigger = i % 5 == 0;
            c.shape = i % 4 == 0 ? ShapeType::Box : ShapeType::Circle;
            c.radius = 0.03f + 0.4f * unit(rng);
            c.halfExtents = {0.05f + 0.4f * unit(rng), 0.05f + 0.3f * unit(rng)};
            c.offset = i % 7 == 0 ? glm::vec2(0.2f, -0.1f) : glm::vec2(0.0f);
            // Tags are 1, 2 or 4 and the masks below 0, 1 or 6, by the remainder of i / 3.
            // Remainder 0 pairs only with 1, remainder 1 with 0 and 2, and remainder 2 with 1 and
            // 2, so accepted and rejected pairs both occur.
            c.tags = 1u << (i % 3);
            c.listensTo = i % 3 == 0 ? 0u : (i % 3 == 1 ? 1u : 6u);
            // Items 17 and 18 are referred to by index in the step loop, which switches the first
            // off and on and removes the second. Being large, they have many contacts to drop.
            if (i == 17) {  // a bomb blast
                c.shape = ShapeType::Circle;
                c.radius = 3.0f;
            }
            if (i == 18) {  // a boss hull
                c.shape = ShapeType::Box;
                c.halfExtents = {1.5f, 1.0f};
            }
            if (stray) c.radius = 0.1f, c.pose.position = {5000, -7000};  // far away
            BodyId body;
            if (hasBody) {
                body = world.addBody({.type = i % 2 ? BodyType::Dynamic : BodyType::Kinematic,
                                      .position = {x, y},
                                      .angle = unit(rng) * 360,
                                      .velocity = {unit(rng) * 4 - 2, unit(rng) * 4 - 2},
                                      .angularVelocity = unit(rng) * 200 - 100});
                c.body = body;
            } else if (!stray) {  // the stray keeps its far-off pose
                c.pose = {{x, y}, unit(rng) * 360};
            }
            items.push_back({world.addCollider(c), body});
        }
        using PairKey = std::tuple<uint32_t, uint32_t, bool>;
        // Empty at the start of a pass, so every overlap of the first step is expected as a begin.
        std::set<PairKey> previous;
        for (int s = 0; s < 30; ++s) {
            if (s == 10) world.setColliderEnabled(items[17].id, false);
            if (s == 12) world.setColliderEnabled(items[17].id, true);
            if (s == 15) world.removeCollider(items[18].id);
            world.step(kDt);
            // Worked out after the step from the poses the colliders then have, without using the
            // grid. Each skip below mirrors a rule tested above: same owner, or no side listening.
            std::set<PairKey> expected;
            for (size_t i = 0; i < items.size(); ++i) {
                // Whether the id is still held is asked first, so that a removed collider is not
                // looked up.
                if (!world.contains(items[i].id) || !world.collider(items[i].id).enabled) continue;
                for (size_t j = i + 1; j < items.size(); ++j) {
                    if (!world.contains(items[j].id) || !world.collider(items[j].id).enabled) continue;
                    const ColliderDef& a = world.collider(items[i].id);
                    const ColliderDef& b = world.collider(items[j].id);
                    if (a.userKey == b.userKey) continue;
                    if (!(a.listensTo & b.tags) && !(b.listensTo & a.tags)) continue;
                    // The collider's own pose is used even when it rides on a body, so this relies
                    // on the step having brought it up to date with the body.
                    const WorldShape sa =
                        placeShape(a.shape, a.radius, a.halfExtents, a.offset, a.pose.position, a.pose.angle);
                    const WorldShape sb =
                        placeShape(b.shape, b.radius, b.halfExtents, b.offset, b.pose.position, b.pose.angle);
                    // Inserted without sorting the two indices, which fits the sorted keys below
                    // only if slots are given out in rising order. Nothing is added after the
                    // removal, so no freed slot is used again.
                    if (shapesOverlap(sa, sb))
                        expected.insert({items[i].id.index, items[j].id.index, a.trigger || b.trigger});
                }
            }
            std::set<PairKey> found;
            for (const ContactPair& p : world.touching()) {
                // Sorted by slot index, to match the form of the expected keys whichever side the
                // world lists first.
                const auto [lo, hi] = std::minmax(p.a.index, p.b.index);
                EXPECT_TRUE(found.insert({lo, hi, p.trigger}).second) << "pair listed twice";
            }
            EXPECT_EQ(found, expected) << "step " << s;
            // Guards against a hollow success: if nothing overlapped, two empty sets would agree
            // at every step.
            ASSERT_GT(expected.size(), 20u);
            std::set<PairKey> begun, ended;
            for (const ContactEvent& e : world.events()) {
                // Events put the lower owner key first, which need not be the lower slot index.
                const auto [lo, hi] = std::minmax(e.a.index, e.b.index);
                const bool trigger = e.kind == ContactKind::TriggerBegin || e.kind == ContactKind::TriggerEnd;
                const bool begin =
                    e.kind == ContactKind::TriggerBegin || e.kind == ContactKind::CollisionBegin;
                (begin ? begun : ended).insert({lo, hi, trigger});
            }
            std::set<PairKey> wantBegun, wantEnded;
            // What overlaps now but did not before must begin, and the reverse must end. Both
            // calls need sorted input, which std::set gives.
            std::set_difference(expected.begin(), expected.end(), previous.begin(), previous.end(),
                                std::inserter(wantBegun, wantBegun.end()));
            std::set_difference(previous.begin(), previous.end(), expected.begin(), expected.end(),
                                std::inserter(wantEnded, wantEnded.end()));
            // Pairs of a disabled or removed collider drop silently, and re-enabling begins them again.
            const uint32_t silent = s == 10 ? items[17].id.index : s == 15 ? items[18].id.index : UINT32_MAX;
            // At other steps the index is UINT32_MAX, which fits none of the 400 colliders, so
            // nothing is erased. Step 12 needs no exception: the re-enabled pairs are not in the
            // previous set and so count as begins.
            std::erase_if(wantEnded, [&](const PairKey& k) {
                return std::get<0>(k) == silent || std::get<1>(k) == silent;
            });
            EXPECT_EQ(begun, wantBegun) << "step " << s;
            EXPECT_EQ(ended, wantEnded) << "step " << s;
            // What the owners hear: each kind once per pair of owners (here two colliders each), never
            // a trigger's end, in event order.
            using OwnerKey = std::tuple<uint64_t, uint64_t, ContactKind>;
            std::set<OwnerKey> wantHeard, heard;
            for (const ContactEvent& e : world.events())
                if (e.kind != ContactKind::TriggerEnd) wantHeard.insert({e.keyA, e.keyB, e.kind});
            // The entries are positions in the event list, so rising numbers mean that owners hear
            // things in event order.
            ASSERT_TRUE(std::is_sorted(world.ownerEvents().begin(), world.ownerEvents().end()));
            for (const uint32_t at : world.ownerEvents()) {
                ASSERT_LT(at, world.events().size());
                const ContactEvent& e = world.events()[at];
                // Two owners with two colliders each can have four touching pairs, and so four
                // events of one kind, but only one of them may be listed here.
                EXPECT_TRUE(heard.insert({e.keyA, e.keyB, e.kind}).second) << "heard twice, step " << s;
            }
            EXPECT_EQ(heard, wantHeard) << "step " << s;
            previous = expected;
        }
    }
}

}  // namespace
}  // namespace iw
