/*
 * Checks how RameDesno moves its entity toward the entity carrying its target tag. One table test
 * pins the share of the gap closed in a single frame, a second shows that the target is read after
 * it has moved, and the last covers a scene with no such target.
 */
#include "game/mission/rame_desno.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A component that moves its entity in the frame tick, to show the follower reads the target
// after every frame tick.
class Mover final : public Component {
public:
    glm::vec3 step{0.0f};

private:
    void frameTick() override { transform().translate(step); }
};

struct FollowCase {
    const char* what;
    float frameTime;
    float followSpeed;
    float timeScale;
    float expectedX;   // after one frame, from x = 0 toward a target at x = 10
};

TEST(RameDesno, ClosesTheClampedFractionOfTheGapEachFrame) {
    const FollowCase cases[] = {
        {"15 per second at a tenth of a second snaps", 0.1f, 15.0f, 1.0f, 10.0f},
        {"15 per second at 1/30 s goes half way", 1.0f / 30.0f, 15.0f, 1.0f, 5.0f},
        {"3 per second at 1/30 s goes a tenth", 1.0f / 30.0f, 3.0f, 1.0f, 1.0f},
        {"no speed stays", 1.0f / 30.0f, 0.0f, 1.0f, 0.0f},
        {"a negative speed is clamped to staying", 1.0f / 30.0f, -15.0f, 1.0f, 0.0f},
        {"frozen time stays", 1.0f / 30.0f, 15.0f, 0.0f, 0.0f},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.what);
        QuietWorld w;
        Entity& target = w.createEntity("shoulder");
        target.setTag("RameDesno");
        target.transform.setPosition({10.0f, 4.0f, 0.0f});
        Entity& follower = w.createEntity("follower");
        follower.add<RameDesno>().followSpeed = c.followSpeed;
        w.setTimeScale(c.timeScale);
        w.frames(1, c.frameTime);
        EXPECT_NEAR(follower.transform.position().x, c.expectedX, 1e-4f);
        // The target's y of 4 is 0.4 of its x of 10, so both axes must close the same share.
        EXPECT_NEAR(follower.transform.position().y, c.expectedX * 0.4f, 1e-4f);
    }
}

TEST(RameDesno, FollowsTheTaggedEntityWhereverItMovedThisFrame) {
    QuietWorld w;
    Entity& target = w.createEntity("other");
    target.setTag("Wing");
    target.add<Mover>().step = {1.0f, 0.0f, 0.0f};
    Entity& follower = w.createEntity("follower");
    auto& follow = follower.add<RameDesno>();
    follow.targetTag = "Wing";
    // The target ends at x = 3; a follower that read it before the move would trail at 2.
    w.frames(3, 0.1f);   // fraction 1: on the target after every frame
    EXPECT_NEAR(follower.transform.position().x, 3.0f, 1e-5f);
}

TEST(RameDesno, WithoutATargetItStaysAndTheSceneErrorIsLogged) {
    QuietWorld w;
    Entity& follower = w.createEntity("follower");
    follower.transform.setPosition({1.0f, 2.0f, 0.0f});
    follower.add<RameDesno>();
    // One frame is enough for the missing target to be logged, exactly once, and the follower must
    // keep its position.
    w.frames(1);
    EXPECT_EQ(follower.transform.position(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace iw::test
