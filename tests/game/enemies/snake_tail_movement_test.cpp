/*
 * Checks segments that each hold a set distance from a head found by its tag. A step puts a
 * segment on the line from the head to its previous place, so positions depend on the order of
 * head moves and steps. When no active head is left, the segments are replaced by tagged effects
 * at their last places; if another head is active, they follow that one instead.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/snake_tail_movement.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The world owns the entities; the raw pointers in head and segments are usable only until those
// entities are removed.
struct Snake {
    QuietWorld w;
    Entity* head = nullptr;
    std::vector<Entity*> segments;
    // The tag lets a test count the explosions and read their positions.
    TemplateRef boom = makeTemplate("Boom", [](Entity& root) { root.setTag("Boom"); });

    explicit Snake(glm::vec3 headAt = {0, 0, 0}) {
        head = &w.createEntity("head");
        // This tag is what the segments look for, so another entity carrying it is a candidate
        // head as well.
        head->setTag("Kuka");
        head->transform.setPosition(headAt);
    }
    Entity& segment(glm::vec3 at, float distance) {
        Entity& e = w.createEntity("segment" + std::to_string(segments.size()));
        e.transform.setPosition(at);
        // A rotation other than identity, so the explosion test can tell that the effect does not
        // inherit the segment's rotation.
        e.transform.setRotation(rotationZ(30));
        auto& tail = e.add<SnakeTailMovement>();
        // The component's speed acts as the distance to keep, not as a rate.
        tail.speed = distance;
        tail.impactParticle = boom;
        segments.push_back(&e);
        return e;
    }
};

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SnakeTailMovement, KeepsItsDistanceFromTheHeadOnTheSideWhereItIs) {
    struct Case {
        glm::vec3 start;
        float distance;
        glm::vec3 expected;   // after the first tick, head at the origin
    };
    // In the first row the offset (3, 4, 0) has length 5, so its direction (0.6, 0.8, 0) times
    // distance 1 is the expected place.
    const Case cases[] = {
        {{3, 4, 0}, 1.0f, {0.6f, 0.8f, 0}},    // pulled in
        {{0, -0.5f, 0}, 2.0f, {0, -2, 0}},     // pushed out
        {{-1, 0, 0}, 15.0f, {-15, 0, 0}},      // the default distance
        {{0, 0, 2}, 1.0f, {0, 0, 1}},          // off the plane too
    };
    Snake s;
    // All four share one head and do not affect each other, so they can run in a single world.
    for (const Case& c : cases) s.segment(c.start, c.distance);
    s.w.step(1.0f / 30);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        expectNear(s.segments[i]->transform.position(), cases[i].expected);
        EXPECT_EQ(s.segments[i]->get<SnakeTailMovement>()->target.get(), s.head);
    }
    // Dragged along: after each head move the segment is back at its distance, on the line to its old place.
    const glm::vec3 path[] = {{1, 0, 0}, {1, 2, 0}, {-3, 2, 0}, {-3, -4, 0}};
    for (glm::vec3 to : path) {
        std::vector<glm::vec3> before;
        for (Entity* e : s.segments) before.push_back(e->transform.position());
        s.head->transform.setPosition(to);
        s.w.step(1.0f / 30);
        // For the first segment, moving the head to (1, 0, 0) leaves an offset of (-0.4, 0.8, 0);
        // scaled to length 1 and added to the head it gives about (0.553, 0.894, 0).
        for (std::size_t i = 0; i < s.segments.size(); ++i)
            expectNear(s.segments[i]->transform.position(), to + glm::normalize(before[i] - to) * cases[i].distance);
    }
}

TEST(SnakeTailMovement, ASegmentLyingOnTheHeadStaysOnIt) {
    Snake s({1, 2, 0});
    Entity& e = s.segment({1, 2, 0}, 15);
    s.w.frames(3);
    EXPECT_EQ(e.transform.position(), glm::vec3(1, 2, 0));
    // A zero offset has no direction, and plain normalizing would divide by zero; it has to remain
    // zero here.
    EXPECT_EQ(e.get<SnakeTailMovement>()->offset, glm::vec3(0));
}

TEST(SnakeTailMovement, EverySegmentExplodesInTheFrameTickAfterTheHeadIsGone) {
    struct Case {
        const char* name;
        void (*loseHead)(Snake&);
        int framesStillFollowing;   // a head destroyed in a frame is still found until that frame ends
    };
    const Case cases[] = {
        {"removed",
         [](Snake& s) {
             // Destroyed from a frame tick, as an enemy dies.
             auto& killer = s.head->add<Probe>(std::make_shared<Journal>(), "head");
             killer.whenTicked = [](Probe& p) { p.destroy(p.entity()); };
         },
         1},
        {"deactivated", [](Snake& s) { s.head->setActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snake s;
        s.segment({2, 0, 0}, 1);
        s.segment({0, 3, 0}, 2);
        // This step pulls the segments in to (1, 0, 0) and (0, 2, 0), where the explosions are
        // expected later.
        s.w.step(1.0f / 30);
        c.loseHead(s);
        for (int i = 0; i < c.framesStillFollowing; ++i) s.w.step(1.0f / 30);
        EXPECT_TRUE(s.w.findAllTagged("Boom").empty());
        // Handles are taken before the segments go, because they can still be asked for validity
        // afterwards, unlike the raw pointers.
        std::vector<Handle<Entity>> segments(s.segments.begin(), s.segments.end());
        s.w.step(1.0f / 30);
        const std::vector<Entity*> booms = s.w.findAllTagged("Boom");
        ASSERT_EQ(booms.size(), 2u);
        expectNear(booms[0]->transform.position(), {1, 0, 0});
        expectNear(booms[1]->transform.position(), {0, 2, 0});
        for (Entity* b : booms) EXPECT_LT(angleBetween(b->transform.rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
        for (const Handle<Entity>& h : segments) EXPECT_FALSE(h.valid()) << "removed at the end of that frame";
    }
}

TEST(SnakeTailMovement, FollowsTheEarliestActiveHead) {
    Snake s({0, 0, 0});
    Entity& second = s.w.createEntity("second head");
    second.setTag("Kuka");
    second.transform.setPosition({10, 0, 0});
    Entity& e = s.segment({0, 5, 0}, 1);
    s.w.step(1.0f / 30);
    expectNear(e.transform.position(), {0, 1, 0});
    // With a second tagged head active, losing the first makes the segment switch target within
    // the next step and not explode. Its old place (0, 1, 0) gives the direction, so it lands near
    // (9.005, 0.0995, 0).
    s.head->setActive(false);
    s.w.step(1.0f / 30);
    EXPECT_EQ(e.get<SnakeTailMovement>()->target.get(), &second);
    expectNear(e.transform.position(), glm::vec3(10, 0, 0) + glm::normalize(glm::vec3(-10, 1, 0)));
}

}  // namespace
}  // namespace iw::test
