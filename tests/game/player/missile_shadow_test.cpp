/*
 * Checks that a shadow stands at its target's position plus its own offset after each frame.
 */
#include "game/player/missile_shadow.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(MissileShadow, FollowsItsMissileAtItsOffsetEveryFrame) {
    QuietWorld w;
    Entity& missile = w.createEntity("missile");
    MissileShadow* shadow = nullptr;
    {
        World::BuildScope build(w);
        shadow = &w.createEntity("shadow").add<MissileShadow>();
        shadow->target = &missile;
        shadow->offset = {0.3f, -0.4f, 1.0f};
    }
    // The second position shows that the shadow keeps following; the first should give (1.3, 1.6,
    // 1).
    for (glm::vec3 at : {glm::vec3(1, 2, 0), glm::vec3(-3, 0.5f, 0)}) {
        missile.transform.setPosition(at);
        w.frames(1);
        EXPECT_EQ(shadow->transform().position(), at + shadow->offset);
    }
}

}  // namespace
}  // namespace iw::test
