#include "game/presentation/child_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The same orientation (q and -q are one rotation), to float precision.
bool sameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

// A parent that turns 3 degrees about z in every frame tick, with a child that keeps its own
// world orientation.
struct TurningParent : ::testing::Test {
    QuietWorld w;
    Entity* parent = nullptr;
    Entity* child = nullptr;

    TurningParent() {
        World::BuildScope build(w);
        parent = &w.createEntity("parent");
        parent->transform.setPosition({2, 1, 0});
        parent->transform.setRotation(rotationZ(10));
        parent->add<Probe>(std::make_shared<Journal>(), "spinner").whenTicked = [](Probe& p) {
            p.transform().rotate({0, 0, 1}, 3.0f);
        };
        child = &w.createEntity("child", parent);
        child->transform.setLocalPosition({1, 0, 0});
        child->transform.setLocalRotation(rotationZ(20));
        child->add<ChildRotation>();
    }
};

TEST_F(TurningParent, TheChildKeepsItsWorldRotationButFollowsThePosition) {
    const glm::quat atCreation = child->transform.rotation();
    EXPECT_NEAR(angleZ(atCreation), 30.0f, 1e-4f);
    for (int frame = 1; frame <= 40; ++frame) {
        w.frames(1);
        EXPECT_TRUE(sameRotation(child->transform.rotation(), atCreation)) << "frame " << frame;
    }
    EXPECT_NEAR(angleZ(parent->transform.rotation()), 130.0f, 1e-3f);
    const glm::vec3 expected = glm::vec3(2, 1, 0) + rotationZ(130) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::distance(child->transform.position(), expected), 0.0f, 1e-4f);
}

TEST_F(TurningParent, ATurnOfTheParentBetweenFramesIsUndoneByTheNextFramesEnd) {
    const glm::quat atCreation = child->transform.rotation();
    w.frames(2);
    parent->transform.setRotation(euler(35, 0, -70));   // a tilt out of the screen plane too
    EXPECT_GT(angleBetween(child->transform.rotation(), atCreation), 1.0f);
    w.frames(1);
    EXPECT_TRUE(sameRotation(child->transform.rotation(), atCreation));
}

}  // namespace
}  // namespace iw::test
