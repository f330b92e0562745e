#include "game/enemies/ufo_two_movement.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Hop {
    double time;
    int timesMoved;       // after the tick
    glm::vec3 from, to;   // position before and after the tick
};

struct SaucerScene {
    QuietWorld w;
    Handle<Entity> ufo;
    UFOTwoMovement* hopper = nullptr;

    explicit SaucerScene(unsigned long long seed, const std::function<void(UFOTwoMovement&)>& tune = {},
                         glm::vec3 at = {0.0f, 6.0f, 0.0f}) {
        w.random().seed(seed);
        World::BuildScope scope(w);
        Entity& e = w.createEntity("ufo two");
        e.transform.setPosition(at);
        hopper = &e.add<UFOTwoMovement>();
        if (tune) tune(*hopper);
        ufo = e;
    }
    glm::vec3 at() const { return ufo->transform.position(); }

    // Steps n frames; writes down each tick that raised timesMoved.
    std::vector<Hop> hops(int n) {
        std::vector<Hop> out;
        for (int i = 0; i < n; ++i) {
            const glm::vec3 before = at();
            const int moved = hopper->timesMoved;
            w.step(kFrame);
            if (hopper->timesMoved != moved) out.push_back({w.time(), hopper->timesMoved, before, at()});
        }
        return out;
    }
};

// A saucer fast enough to land on each target in its hop tick: the hop is then visible as a jump.
void teleportFast(UFOTwoMovement& u) { u.moveSpeed = 1000.0f; }

bool inBox(glm::vec3 p, const UFOTwoMovement& u) {
    return p.x >= u.minX && p.x <= u.maxX && p.y >= u.minY && p.y <= u.maxY;
}

TEST(UFOTwoMovement, NeverHopsShorterThanMinDistanceAndStaysInTheBox) {
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SaucerScene s(seed, teleportFast);
        const std::vector<Hop> hops = s.hops(30 * 30);
        ASSERT_EQ(hops.size(), 8u);
        for (const Hop& h : hops) {
            EXPECT_GE(glm::distance(h.from, h.to), 2.0f) << "hop " << h.timesMoved;
            EXPECT_TRUE(inBox(h.to, *s.hopper));
            EXPECT_EQ(h.to.z, 0.0f);
        }
    }
}

TEST(UFOTwoMovement, HopsOneToThreeSecondsApart) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        SaucerScene s(seed);
        const std::vector<Hop> hops = s.hops(30 * 30);
        ASSERT_EQ(hops.size(), 8u);
        EXPECT_GE(hops[0].time, 1.0 - 1e-6);
        EXPECT_LE(hops[0].time, 3.0 + kFrame + 1e-6);
        for (std::size_t i = 1; i < hops.size(); ++i) {
            const double gap = hops[i].time - hops[i - 1].time;
            EXPECT_GE(gap, 1.0 - 1e-6);
            EXPECT_LE(gap, 3.0 + kFrame + 1e-6);
        }
    }
}

// It flies at moveSpeed toward its first target before any hop, and after the eighth hop (followed
// for one tick) it leaves for (0, -8) at destructionMoveSpeed, keeping its z.
TEST(UFOTwoMovement, FliesToItsTargetsThenLeavesAfterItsLastHop) {
    SaucerScene s(7, {}, {0.0f, 6.0f, 1.5f});
    const glm::vec3 start = s.at();
    s.w.step(kFrame);
    EXPECT_NEAR(glm::distance(s.at(), start), 3.0f * kFrame, 1e-4f);

    const std::vector<Hop> hops = s.hops(30 * 30);
    ASSERT_EQ(hops.size(), 8u);
    const Hop& last = hops.back();
    EXPECT_NEAR(glm::distance(last.from, last.to), 3.0f * kFrame, 1e-4f);   // one tick toward the last target
    const glm::vec3 exit{0.0f, -8.0f, 1.5f};
    EXPECT_EQ(s.at(), exit);   // long gone by now
    EXPECT_EQ(s.hopper->timesMoved, 8);

    // Replaying the run: the tick after the last hop already heads for the exit, at 6 units per second.
    SaucerScene again(7, {}, {0.0f, 6.0f, 1.5f});
    while (again.hopper->timesMoved < 8) again.w.step(kFrame);
    const glm::vec3 from = again.at();
    again.w.step(kFrame);
    EXPECT_TRUE(near(again.at(), from + glm::normalize(exit - from) * (6.0f * kFrame)));
}

TEST(UFOTwoMovement, TimesToMoveSetsTheNumberOfHops) {
    for (int times : {0, 1, 3}) {
        SCOPED_TRACE(times);
        SaucerScene s(2, [times](UFOTwoMovement& u) { u.timesToMove = times; });
        EXPECT_EQ(s.hops(30 * 30).size(), std::size_t(times));
        EXPECT_EQ(s.at(), glm::vec3(0, -8, 0));
    }
}

// A minDistance no point of the box can meet: the saucer still hops (to the farthest point drawn)
// instead of drawing for ever.
TEST(UFOTwoMovement, AMinDistanceTooLargeForTheBoxDoesNotStallTheGame) {
    SaucerScene s(3, [](UFOTwoMovement& u) {
        teleportFast(u);
        u.minDistance = 100.0f;
    });
    const std::vector<Hop> hops = s.hops(30 * 30);
    ASSERT_EQ(hops.size(), 8u);
    for (const Hop& h : hops) {
        EXPECT_TRUE(inBox(h.to, *s.hopper));
        EXPECT_GT(glm::distance(h.from, h.to), 2.9f);   // the farthest of many draws: near a far corner
    }
    EXPECT_EQ(s.w.log().count(LogLevel::Warning), 1);   // said once, not once a hop
}

// From the centre of the box only thin slivers at its corners are 3.10 away (the corners are 3.147
// away): the saucer keeps drawing until it finds one instead of settling for a short hop.
TEST(UFOTwoMovement, AFarEnoughPointThatIsRareIsStillFound) {
    for (unsigned long long seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        SaucerScene s(seed, [](UFOTwoMovement& u) {
            teleportFast(u);
            u.minDistance = 3.10f;
        }, {0.0f, 1.75f, 0.0f});
        const std::vector<Hop> hops = s.hops(30 * 4);
        ASSERT_FALSE(hops.empty());
        EXPECT_GE(glm::distance(hops.front().from, hops.front().to), 3.10f);
        EXPECT_EQ(s.w.log().count(LogLevel::Warning), 0);
    }
}

}  // namespace
}  // namespace iw::test
