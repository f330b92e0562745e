/*
 * Places colliders with and without bodies in a QuietWorld, runs frames and checks which contact
 * and collision hooks reach the Probe on each side. makeSide() builds one participant, and
 * contacts() cuts the shared journal down to the physics reports. If either side is a trigger the
 * pair reports a contact, otherwise a collision begin and later an end. Each report reaches both
 * sides, so a new overlap between two sides with one Probe each adds two entries. Other tests
 * cover impulses, changes of shape, listeners switched on and off, and a scene reload.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

enum class Body { None, Dynamic, Kinematic };

struct Side {
    Body body;
    bool trigger;
    bool box = false;
};

// Circles have a radius of 0.5 and boxes are 1 by 1, so two unturned sides in a row along x
// overlap while their centres are less than 1 apart. The distance of 0.9 used below overlaps by
// 0.1.
Entity& makeSide(World& w, const std::string& name, Side s, glm::vec2 at, std::shared_ptr<Journal> j, float angle = 0) {
    Entity& e = w.createEntity(name);
    e.transform.setPositionAndRotation({at, 0}, rotationZ(angle));
    if (s.body != Body::None)
        e.add<Rigidbody2D>().setBodyType(s.body == Body::Dynamic ? BodyType::Dynamic : BodyType::Kinematic);
    if (s.box)
        e.add<BoxCollider2D>(glm::vec2{1, 1}, s.trigger);
    else
        e.add<CircleCollider2D>(0.5f, s.trigger);
    e.add<Probe>(j, name);
    return e;
}

std::vector<std::string> contacts(const Journal& j) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.find(".contact") != std::string::npos || s.find(".collision") != std::string::npos) out.push_back(s);
    return out;
}

TEST(PhysicsScene, ContactReportedToBothSidesWhateverTheBodies) {
    struct Case {
        Side a, b;
        bool trigger;   // the pair reports a contact; otherwise a solid collision
    };
    const Case cases[] = {
        {{Body::Dynamic, true}, {Body::Dynamic, false}, true},
        {{Body::Kinematic, true}, {Body::Kinematic, true}, true},     // two kinematic bodies
        {{Body::None, true}, {Body::None, false}, true},              // two body-less colliders
        {{Body::None, false}, {Body::Kinematic, true}, true},
        {{Body::Dynamic, false}, {Body::Kinematic, false}, false},    // solid pair: collision begin
        {{Body::None, false, true}, {Body::None, false, true}, false},
    };
    // Each case gets its own world and journal. Three frames run, yet exactly one entry per side
    // is expected, so a report that repeated while the overlap lasts would fail.
    for (const Case& c : cases) {
        QuietWorld w;
        auto j = std::make_shared<Journal>();
        makeSide(w, "a", c.a, {0, 0}, j);
        makeSide(w, "b", c.b, {0.9f, 0}, j);
        w.frames(3);
        if (c.trigger)
            EXPECT_THAT(contacts(*j), ::testing::ElementsAre("a.contact:b", "b.contact:a"));
        else
            EXPECT_THAT(contacts(*j), ::testing::ElementsAre("a.collisionBegin:b", "b.collisionBegin:a"));
    }
}

TEST(PhysicsScene, SolidPairsReportBeginAndEnd) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    makeSide(w, "a", {Body::None, false}, {0, 0}, j);
    Entity& b = makeSide(w, "b", {Body::Kinematic, false}, {0.5f, 0}, j);
    // The centres start 0.5 apart and must be more than 1 apart to separate. At 10 units/s that
    // takes 0.05 s, so the begin and the end both fall within the run.
    b.get<Rigidbody2D>()->setVelocity({10, 0});
    w.frames(10);
    EXPECT_THAT(contacts(*j), ::testing::ElementsAre("a.collisionBegin:b", "b.collisionBegin:a", "a.collisionEnd:b",
                                                      "b.collisionEnd:a"));
}

TEST(PhysicsScene, ContactBeginsAgainAfterASideCameBack) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& a = makeSide(w, "a", {Body::None, true}, {0, 0}, j);
    makeSide(w, "b", {Body::Dynamic, false}, {0.2f, 0}, j);
    w.frames(2);
    // The journal is not cleared in this test, so the counts add up: every new beginning adds one
    // entry for each side, giving 2, 4 and 6. Switching a side off adds nothing, as trigger pairs
    // report no end.
    EXPECT_EQ(contacts(*j).size(), 2u);
    a.setActive(false);
    w.frames(2);
    a.setActive(true);
    w.frames(2);
    EXPECT_EQ(contacts(*j).size(), 4u) << "reactivated while overlapping";
    a.get<CircleCollider2D>()->setEnabled(false);
    w.frames(1);
    a.get<CircleCollider2D>()->setEnabled(true);
    w.frames(2);
    EXPECT_EQ(contacts(*j).size(), 6u) << "re-enabled while overlapping";
    w.frames(10);
    EXPECT_EQ(contacts(*j).size(), 6u) << "no repeats while they stay overlapped";
}

TEST(PhysicsScene, TeleportAndCreationIntoOverlapBeginAtTheNextStep) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    makeSide(w, "a", {Body::None, true}, {0, 0}, j);
    Entity& b = makeSide(w, "b", {Body::Dynamic, false}, {5, 0}, j);
    w.frames(2);
    EXPECT_TRUE(contacts(*j).empty());
    b.transform.setPosition({0.3f, 0, 0});   // a teleport of a body
    w.frames(1);
    EXPECT_EQ(contacts(*j).size(), 2u);
    // The teleported position must survive the step and not be overwritten by the body's former
    // one.
    EXPECT_FLOAT_EQ(b.transform.position().x, 0.3f);
    makeSide(w, "c", {Body::None, false}, {-0.3f, 0}, j);   // created overlapping
    w.frames(1);
    // Contains, not an exact list: "c" is also only 0.6 from "b", so that solid pair reports a
    // collision as well.
    EXPECT_THAT(contacts(*j), ::testing::Contains("c.contact:a"));
}

TEST(PhysicsScene, RotatedBoxesTurnWithTheirEntity) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    // Two unit boxes 1.1 apart: apart when square, touching once one turns 45 degrees (reach 0.5 + 0.71).
    makeSide(w, "a", {Body::None, true, true}, {0, 0}, j);
    Entity& b = makeSide(w, "b", {Body::None, false, true}, {1.1f, 0}, j);
    w.frames(2);
    EXPECT_TRUE(contacts(*j).empty());
    // Neither side has a body, so the collider must pick up the turn from its entity's transform.
    b.transform.setRotation(rotationZ(45));
    w.frames(1);
    EXPECT_EQ(contacts(*j).size(), 2u);
}

TEST(PhysicsScene, ImpulseTorqueAndVelocityMoveTheEntity) {
    QuietWorld w;
    Entity& e = w.createEntity("e");
    auto& rb = e.add<Rigidbody2D>();
    rb.setMass(2);
    w.frames(1);
    rb.addForce({4, 0}, ForceMode::Impulse);   // 2 units/s for a mass of 2
    rb.addTorque(1, ForceMode::Impulse);       // 1 rad/s for an inertia of 1
    // One step of 0.02 s at 2 units/s moves the entity by 0.04. The spin of 1 rad/s is reported in
    // degrees, about 57.3 per second, which turns the entity by about 1.15 degrees.
    w.step(0.02f);
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity(), glm::degrees(1.0f), 1e-3f);
    EXPECT_NEAR(e.transform.position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(angleZ(e.transform.rotation()), glm::degrees(1.0f) * 0.02f, 1e-3f);
}

TEST(PhysicsScene, RadiusChangeTakesEffect) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& a = makeSide(w, "a", {Body::None, true}, {0, 0}, j);
    makeSide(w, "b", {Body::None, false}, {3, 0}, j);
    w.frames(2);
    EXPECT_TRUE(contacts(*j).empty());
    // The radii now add up to 2.6 + 0.5 = 3.1, just more than the distance of 3; before it was 1.
    a.get<CircleCollider2D>()->setRadius(2.6f);
    w.frames(1);
    EXPECT_EQ(contacts(*j).size(), 2u);
}

struct Mover : Component {};   // reacts to nothing

TEST(PhysicsScene, PairsNobodyListensToChangeNothingWhenSkipped) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    // The three bullets overlap one another as well as the enemy, but only the enemy carries a
    // Probe. The journal therefore holds one entry for each bullet and none for the pairs among
    // them.
    for (int i = 0; i < 3; ++i) {
        Entity& bullet = w.createEntity("bullet");
        bullet.add<CircleCollider2D>(0.1f, true);
        bullet.add<Mover>();
    }
    makeSide(w, "enemy", {Body::None, false}, {0, 0}, j);
    w.frames(5);
    EXPECT_EQ(contacts(*j).size(), 3u) << "each bullet reaches the listening enemy";
}

// A side with one listening component has it called directly; one that gains a second listener has
// both called from the next contact on, and a listener switched off hears nothing.
TEST(PhysicsScene, EveryLiveListenerOfASideHearsTheContact) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& a = makeSide(w, "a", {Body::None, true}, {0, 0}, j);
    Entity& b = makeSide(w, "b", {Body::None, false}, {0.9f, 0}, j);
    // Parts the two sides, lets frames run so that the overlap ends, and brings them together
    // again. Clearing the journal first means that the result holds only the reports of the new
    // meeting.
    auto meetAgain = [&] {
        j->clear();
        b.transform.setPosition({5, 0, 0});
        w.frames(2);
        b.transform.setPosition({0.9f, 0, 0});
        w.frames(2);
        return contacts(*j);
    };
    w.frames(3);
    EXPECT_THAT(contacts(*j), ::testing::ElementsAre("a.contact:b", "b.contact:a"));
    EXPECT_THAT(meetAgain(), ::testing::ElementsAre("a.contact:b", "b.contact:a"));
    Probe& first = *a.get<Probe>();
    // Only the listener is switched off; the collider of "a" stays live, so "b" still hears of the
    // contact.
    first.setEnabled(false);
    EXPECT_THAT(meetAgain(), ::testing::ElementsAre("b.contact:a"));
    first.setEnabled(true);
    // Both listeners sit on the same entity and are called in the order they were added, "a"
    // before "a2".
    Probe& second = a.add<Probe>(j, "a2");
    EXPECT_THAT(meetAgain(), ::testing::ElementsAre("a.contact:b", "a2.contact:b", "b.contact:a"));
    first.setEnabled(false);
    EXPECT_THAT(meetAgain(), ::testing::ElementsAre("a2.contact:b", "b.contact:a"));
    second.setEnabled(false);
    EXPECT_THAT(meetAgain(), ::testing::ElementsAre("b.contact:a"));
}

TEST(PhysicsScene, SceneChangeClearsTheWorld) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    w.registerScene("S", [&](World& world) {
        makeSide(world, "a", {Body::None, true}, {0, 0}, j);
        makeSide(world, "b", {Body::Dynamic, false}, {0.2f, 0}, j);
    });
    w.loadScene("S");
    w.frames(2);
    w.loadScene("S");
    w.frames(2);
    // Each load yields one new contact, reported to both sides: 2 + 2 = 4. The collider count
    // would be 4 and not 2 if the first scene's colliders had stayed behind.
    EXPECT_EQ(contacts(*j).size(), 4u);
    EXPECT_EQ(PhysicsScene::of(w).physics().colliderCount(), 2u);
}

}  // namespace
}  // namespace iw::test
