#include "game/bosses/boss_three_shoot_tourete.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 32.0f;

// One stretch of the track: a leg (the turret moved every tick) or a pause (it stood still).
struct Stretch {
    bool moving;
    int ticks;
    std::vector<float> steps;   // step lengths, legs only
    glm::vec3 end;              // position at the stretch's last tick
};

struct Travel {
    QuietWorld w;
    Entity* turret = nullptr;
    Entity* waypoints[2] = {};
    BossThreeShootTourete* mover = nullptr;

    explicit Travel(unsigned long long seed, float sceneSpeed = 2.0f) {
        w.random().seed(seed);
        World::BuildScope build(w);
        turret = &w.createEntity("Turret");
        mover = &turret->add<BossThreeShootTourete>();
        mover->moveSpeed = sceneSpeed;
        const glm::vec3 at[2] = {{0.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 2.0f}};   // the second leg leaves the plane
        for (int i = 0; i < 2; ++i) {
            waypoints[i] = &w.createEntity("Waypoint" + std::to_string(i + 1));
            waypoints[i]->transform.setPosition(at[i]);
        }
        mover->waypoint1 = waypoints[0];
        mover->waypoint2 = waypoints[1];
    }

    glm::vec3 at(int i) const { return waypoints[i]->transform.position(); }

    // Steps n frames and cuts the turret's track into legs and pauses.
    std::vector<Stretch> run(int n) {
        std::vector<Stretch> out;
        glm::vec3 last = turret->transform.position();
        for (int i = 0; i < n; ++i) {
            w.frames(1, kDt);
            const glm::vec3 now = turret->transform.position();
            const float step = glm::distance(now, last);
            const bool moving = step > 0.0f;
            if (out.empty() || out.back().moving != moving) out.push_back({moving, 0, {}, now});
            Stretch& s = out.back();
            ++s.ticks;
            if (moving) s.steps.push_back(step);
            s.end = now;
            last = now;
        }
        return out;
    }
};

// Seconds a pause lasted, from the ticks the turret stood still: the tick that notices the
// arrival, the waiting ticks, and the tick that ends the wait.
float pauseSeconds(const Stretch& pause) { return float(pause.ticks - 1) * kDt; }

TEST(BossThreeShootTourete, LegsRunAtTheSceneSpeedThenFiveOutAndThreeBack) {
    Travel t(11);
    const std::vector<Stretch> track = t.run(32 * 30);
    ASSERT_GE(track.size(), 6u);
    struct Leg {
        std::size_t stretch;
        float speed;
        int waypoint;
    };
    const Leg legs[] = {{0, 2.0f, 0}, {2, 5.0f, 1}, {4, 3.0f, 0}, {6, 5.0f, 1}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.stretch);
        ASSERT_LT(leg.stretch, track.size());
        const Stretch& s = track[leg.stretch];
        ASSERT_TRUE(s.moving);
        for (std::size_t i = 0; i + 1 < s.steps.size(); ++i) EXPECT_NEAR(s.steps[i], leg.speed * kDt, 1e-4f) << i;
        EXPECT_LE(s.steps.back(), leg.speed * kDt + 1e-5f);
        EXPECT_EQ(s.end, t.at(leg.waypoint));   // lands exactly on it
    }
    EXPECT_TRUE(track[0].moving);   // moves from its very first tick
}

TEST(BossThreeShootTourete, WaitsTwoToFiveSecondsAtEachWaypoint) {
    std::set<int> lengths;
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull, 6ull}) {
        SCOPED_TRACE(seed);
        Travel t(seed);
        const std::vector<Stretch> track = t.run(32 * 40);
        int pauses = 0;
        for (std::size_t i = 0; i + 1 < track.size(); ++i) {
            if (track[i].moving) continue;
            ++pauses;
            EXPECT_GE(pauseSeconds(track[i]), 2.0f - 1e-4f) << i;
            EXPECT_LE(pauseSeconds(track[i]), 5.0f + kDt + 1e-4f) << i;
            lengths.insert(track[i].ticks);
        }
        EXPECT_GE(pauses, 4);
    }
    EXPECT_GT(lengths.size(), 1u);   // drawn anew for each pause
}

TEST(BossThreeShootTourete, SeesArrivalOneTickAfterLanding) {
    // Placed on waypoint1: the first tick already finds it there and pauses, at speed 5 for the
    // next leg.
    Travel t(4);
    t.turret->transform.setPosition(t.at(0));
    std::vector<Stretch> track = t.run(1);
    EXPECT_FALSE(track[0].moving);
    EXPECT_EQ(t.mover->moveSpeed, 5.0f);
    track = t.run(32 * 6);
    ASSERT_GE(track.size(), 2u);
    EXPECT_FALSE(track[0].moving);
    EXPECT_NEAR(track[1].steps.front(), 5.0f * kDt, 1e-4f);
}

}  // namespace
}  // namespace iw::test
