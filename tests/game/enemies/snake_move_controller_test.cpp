/*
 * Drives a head along one four-point route with fixed 1/30 s frames and compares its position
 * before and after each step. One test relates the facing to the displacement, the other uses a
 * straight route to show that progress per frame is constant.
 */
#include <gtest/gtest.h>

#include "game/enemies/snake_move_controller.h"
#include "tests/game/enemies/route_scene.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

struct Snake {
    QuietWorld w;
    Entity* head = nullptr;

    Snake(const ControlPoints& p, float speed) {
        // The speed and route are set inside the scope, so they are in place before the component
        // starts.
        World::BuildScope scope(w);
        Entity& route = makeRoute(w, "route", p);
        head = &w.createEntity("head");
        auto& snake = head->add<SnakeMoveController>();
        snake.speedModifier = speed;
        snake.routes.emplace_back(&route);
    }
};

TEST(SnakeMoveController, TurnsItsNoseAlongThePathBeforeEachMove) {
    Snake s({{{-2, 4}, {4, 2}, {-4, -1}, {2, -3}}}, 0.7f);
    s.w.step(kDt);   // the opening frame holds two steps
    int checked = 0;
    for (int frame = 2; frame <= 120; ++frame) {
        const glm::vec3 before = s.head->transform.position();
        s.w.step(kDt);
        const glm::vec3 move = s.head->transform.position() - before;
        // A restart jumps from about (2, -3) to (-2, 4), some 8 units, while a normal step here
        // stays below 0.5.
        if (glm::length(move) < 1e-4f || glm::length(move) > 0.5f) continue;   // a route's end or restart
        const glm::vec3 forward = s.head->transform.forward();
        EXPECT_NEAR(forward.x, glm::normalize(move).x, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(forward.y, glm::normalize(move).y, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(forward.z, 0.0f, 1e-3f) << "frame " << frame;
        ++checked;
    }
    // Guards against the skip above discarding so many frames that the test passes without
    // checking much.
    EXPECT_GT(checked, 100);
}

TEST(SnakeMoveController, KeepsTheSceneSpeedAtEveryHeight) {
    // Straight down from y = 3 to y = -3 (y = 3 - 6t): every frame covers the same share of the route.
    Snake s(straightRoute({0, 3}, {0, -3}), 0.5f);
    s.w.step(kDt);
    EXPECT_NEAR(s.head->transform.position().y, 3.0f - 6.0f * 2.0f * 0.5f * kDt, 1e-4f);
    // Each step adds 0.5/30 to t, so frame 54 ends at 55/60, still short of the route's end.
    for (int frame = 2; frame < 55; ++frame) {
        const float before = s.head->transform.position().y;
        s.w.step(kDt);
        EXPECT_NEAR(before - s.head->transform.position().y, 6.0f * 0.5f * kDt, 1e-4f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace iw::test
