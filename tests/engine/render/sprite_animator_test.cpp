/*
 * Fires three triggers on one animator, the last two while it is disabled, and checks that all
 * three are recorded, with the frame and live flag sampled.
 */
#include "engine/render/sprite_animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(SpriteAnimator, RecordsEveryTriggerWithItsFrameAndWhetherItWasLive) {
    QuietWorld w;
    SpriteAnimator& anim = w.createEntity("ship").add<SpriteAnimator>();
    EXPECT_EQ(anim.lastTrigger(), "");
    w.frames(2);
    anim.setTrigger("BRRight");
    anim.setEnabled(false);
    anim.setTrigger("BRLeft");
    // Repeats the first name, so the count by name must give 2.
    anim.setTrigger("BRRight");
    ASSERT_EQ(anim.triggers().size(), 3u);
    EXPECT_EQ(anim.triggers()[0].frame, 2);
    EXPECT_TRUE(anim.triggers()[0].whileLive);
    EXPECT_FALSE(anim.triggers()[1].whileLive);
    EXPECT_EQ(anim.lastTrigger(), "BRRight");
    EXPECT_EQ(anim.triggerCount("BRRight"), 2);
}

}  // namespace
}  // namespace iw::test
