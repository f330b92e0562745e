#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/bezzier_follow.h"
#include "game/enemies/route.h"
#include "game/enemies/snake_move_controller.h"
#include "tests/game/enemies/mover_track.h"
#include "tests/game/enemies/route_scene.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// Both route followers, set to one parameter speed throughout.
struct Follower {
    std::string name;
    std::function<BezierRouteFollower&(Entity&, float speed)> add;
};

const Follower kFollowers[] = {
    {"BezzierFollow",
     [](Entity& e, float speed) -> BezierRouteFollower& {
         auto& f = e.add<BezzierFollow>();
         f.speedOne = f.speedTwo = speed;
         return f;
     }},
    {"SnakeMoveController",
     [](Entity& e, float speed) -> BezierRouteFollower& {
         auto& f = e.add<SnakeMoveController>();
         f.speedModifier = speed;
         return f;
     }},
};

struct Flight {
    QuietWorld w;
    Entity* enemy = nullptr;
    std::vector<Entity*> routes;

    Flight(const Follower& f, const std::vector<ControlPoints>& chain, float speed) {
        World::BuildScope scope(w);
        for (std::size_t i = 0; i < chain.size(); ++i) routes.push_back(&makeRoute(w, "route" + std::to_string(i), chain[i]));
        enemy = &w.createEntity("enemy");
        enemy->transform.setPosition({7, 7, 3});
        BezierRouteFollower& follower = f.add(*enemy, speed);
        for (Entity* r : routes) follower.routes.emplace_back(r);
    }
    glm::vec3 at() const { return enemy->transform.position(); }
};

TEST(BezierRouteFollower, StepsTwiceInTheFirstFrameThenOncePerFrame) {
    // On a straight route from y = 3 to y = -3, t can be read back from the height: y = 3 - 6t.
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, {straightRoute({0, 3}, {0, -3})}, 0.5f);
        for (int frame = 1; frame <= 10; ++frame) {
            flight.w.step(kDt);
            const float t = float(frame + 1) * 0.5f * kDt;
            EXPECT_NEAR(flight.at().y, 3.0f - 6.0f * t, 1e-4f) << "frame " << frame;
            EXPECT_EQ(flight.at().z, 0.0f);
        }
    }
}

TEST(BezierRouteFollower, FliesItsRoutesInOrderAndStartsOverAfterTheLast) {
    // Three routes in separate columns: which column the enemy is in tells which route it flies.
    const std::vector<ControlPoints> chain{
        {{{-3, 2}, {-4, 0}, {-2, 0}, {-3, -2}}},
        {{{0, 2}, {1, 1}, {-1, -1}, {0, -2}}},
        {{{3, -2}, {4, 0}, {2, 0}, {3, 2}}},
    };
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, chain, 2.0f);   // about half a second a route
        std::vector<int> order;
        for (const Tick& t : track(flight.w, *flight.enemy, 240)) {
            const int column = t.after.x < -1.5f ? 0 : t.after.x < 1.5f ? 1 : 2;
            if (order.empty() || order.back() != column) order.push_back(column);
        }
        ASSERT_GE(order.size(), 10u);
        EXPECT_EQ(order, cycle(3, order.size()));
    }
}

TEST(BezierRouteFollower, FliesASingleRouteOverAndOverFromNearP0) {
    // At parameter speed 0.5 a pass takes about 2 s: 60 steps of 1/60, the extra frame ending the
    // route, and one frame more when rounding leaves t just short of 1 after the 60th step.
    const ControlPoints p{{{-2, 4}, {3, 2}, {-3, 0}, {2, -3}}};
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, {p}, 0.5f);
        std::vector<int> restarts;   // frames that jump back to the start of the curve
        const auto ticks = track(flight.w, *flight.enemy, 400);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const bool jumped = glm::distance(ticks[i].before, ticks[i].after) > 2.0f;
            if (jumped && glm::distance(glm::vec2(ticks[i].after), p[0]) < 0.6f) restarts.push_back(int(i));
        }
        ASSERT_GE(restarts.size(), 6u);
        EXPECT_EQ(restarts.front(), 0);
        for (std::size_t i = 1; i < restarts.size(); ++i) {
            EXPECT_GE(restarts[i] - restarts[i - 1], 60);
            EXPECT_LE(restarts[i] - restarts[i - 1], 61);
            // Each pass ends at P3 or at most one step past it (the curve leaves P3 at 17.5 units per t).
            EXPECT_LT(glm::distance(glm::vec2(ticks[std::size_t(restarts[i] - 1)].after), p[3]), 17.5f / 60.0f + 0.01f);
        }
    }
}

TEST(BezierRouteFollower, ReadsTheControlPointsOnceAPass) {
    const ControlPoints p = straightRoute({0, 3}, {0, -3});
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, {p}, 1.0f);
        flight.w.frames(10);
        flight.routes[0]->transform.setPosition({5, 0, 0});   // carries its control points along
        flight.w.frames(10);
        EXPECT_NEAR(flight.at().x, 0.0f, 1e-5f) << "the running pass keeps the old points";
        flight.w.frames(20);   // into the next pass
        EXPECT_NEAR(flight.at().x, 5.0f, 1e-5f) << "the next pass reads the moved points";
    }
}

TEST(BezierRouteFollower, WithoutRoutesLogsOneSceneErrorAndStaysPut) {
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, {}, 1.0f);
        flight.w.frames(30);
        EXPECT_EQ(flight.w.log().count(LogLevel::Error), 1);
        EXPECT_EQ(flight.at(), glm::vec3(7, 7, 3));
    }
}

TEST(BezierRouteFollower, ARouteWithMissingControlPointsIsASceneError) {
    for (const Follower& f : kFollowers) {
        SCOPED_TRACE(f.name);
        Flight flight(f, {straightRoute({0, 3}, {0, -3})}, 1.0f);
        flight.routes[0]->child(3)->setParent(nullptr);   // the route is left with three points
        flight.w.frames(5);
        EXPECT_EQ(flight.w.log().count(LogLevel::Error), 1);
        EXPECT_EQ(flight.at(), glm::vec3(7, 7, 3));
    }
}

}  // namespace
}  // namespace iw::test
