/*
 * Fills a Trail by hand or lets it emit, runs frames and checks where XAxisTrail has put the
 * stored points. The rule under test is that x becomes 0 while y and z are taken from the entity,
 * whatever the point held before.
 */
#include "game/presentation/x_axis_trail.h"

#include <gtest/gtest.h>

#include "engine/render/trail.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(XAxisTrail, PutsEveryStoredPointOnTheCentreLineAtTheEntitysHeight) {
    QuietWorld w;
    Entity& e = w.createEntity("missile");
    e.transform.setPosition({2.5f, 1.0f, 0.5f});
    Trail& trail = e.add<Trail>();
    // With emission off the trail adds no points of its own, so the count stays at the three given
    // below.
    trail.emitting = false;
    trail.time = 0.0f;
    e.add<XAxisTrail>();
    for (glm::vec3 p : {glm::vec3(-3, -2, 0), glm::vec3(1, 4, 2), glm::vec3(0.5f, 0, 0)}) trail.addPoint(p);

    w.frames(1);
    ASSERT_EQ(trail.pointCount(), 3);
    for (const glm::vec3& p : trail.points()) EXPECT_EQ(p, glm::vec3(0.0f, 1.0f, 0.5f));

    // Moving the entity shows that old points are rewritten in later frames too, not just placed
    // once.
    e.transform.setPosition({-4.0f, 3.0f, 0.5f});
    w.frames(1);
    ASSERT_EQ(trail.pointCount(), 3);
    for (const glm::vec3& p : trail.points()) EXPECT_EQ(p, glm::vec3(0.0f, 3.0f, 0.5f));
}

TEST(XAxisTrail, AnEmptyTrailStaysEmpty) {
    QuietWorld w;
    Entity& e = w.createEntity("missile");
    Trail& trail = e.add<Trail>();
    trail.emitting = false;
    e.add<XAxisTrail>();
    w.frames(3);
    EXPECT_EQ(trail.pointCount(), 0);
}

// An emitting trail adds the entity's real position after the frame ticks; the next frame pins it.
TEST(XAxisTrail, OnAnEmittingTrailOnlyTheNewestPointIsOffTheLine) {
    QuietWorld w;
    Entity& e = w.createEntity("missile");
    e.transform.setPosition({1.0f, 0.0f, 0.0f});
    e.add<Probe>(std::make_shared<Journal>(), "mover").whenTicked = [](Probe& p) {
        p.transform().translate({0.3f, 0.2f, 0.0f}, Space::World);
    };
    Trail& trail = e.add<Trail>();
    trail.time = 0.0f;
    e.add<XAxisTrail>();
    for (int frame = 1; frame <= 10; ++frame) {
        w.frames(1);
        const glm::vec3 here = e.transform.position();
        ASSERT_EQ(trail.pointCount(), frame);
        EXPECT_EQ(trail.points().back(), here);
        // Needs the mover's step to come before the pinning in each frame; otherwise the older
        // points would lag 0.2 below here.y. In frame 1 there is only the newest point, so the
        // loop is skipped.
        for (int i = 0; i + 1 < trail.pointCount(); ++i)
            EXPECT_EQ(trail.points()[std::size_t(i)], glm::vec3(0.0f, here.y, here.z)) << "frame " << frame;
    }
}

}  // namespace
}  // namespace iw::test
