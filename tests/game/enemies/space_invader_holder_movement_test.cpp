/*
 * Builds a row of invaders as children of one moving holder under a fixed camera, then steps the
 * world and checks when the row reverses and drops. Moving the holder carries every member along,
 * so the tests read its height, x and direction and compare them with view edges taken from the
 * camera. A turn is due once a member comes within 0.1 of the edge it heads for; it flips the
 * direction and lowers the holder by 0.8.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/enemies/space_invader_holder_movement.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// A formation under a camera at (0, 0, -10): the view spans x from -2.8125 to 2.8125.
struct Formation {
    QuietWorld w;
    Camera* camera = nullptr;
    Entity* holder = nullptr;
    SpaceInvaderHolderMovement* sweep = nullptr;
    std::vector<Entity*> invaders;

    explicit Formation(const std::vector<float>& memberX, float speed = 2.0f, glm::vec3 direction = {1, 0, 0}) {
        World::BuildScope scope(w);
        Entity& cam = w.createEntity("camera");
        cam.setTag("MainCamera");
        cam.transform.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        holder = &w.createEntity("holder");
        holder->transform.setPosition({0, 2, 0});
        sweep = &holder->add<SpaceInvaderHolderMovement>();
        sweep->speed = speed;
        sweep->direction = direction;
        for (float x : memberX) {
            invaders.push_back(&w.createEntity("invader", holder));
            invaders.back()->transform.setLocalPosition({x, 0, 0});
        }
    }
    // Viewport x runs from 0 to 1 across the view, so right() and left() give 2.8125 and -2.8125
    // here. The turning lines lie 0.1 inside them, at 2.7125 and -2.7125.
    float right() const { return camera->viewportToWorld({1, 0, 0}).x; }
    float left() const { return camera->viewportToWorld({0, 0, 0}).x; }
    float y() const { return holder->transform.position().y; }
};

TEST(SpaceInvaderHolderMovement, TurnsAndDropsARowExactlyAtTheEdgeItHeadsFor) {
    // Speed 0 keeps the members where they are put, so the edge test itself is seen.
    struct Case {
        const char* name;
        glm::vec3 direction;
        bool rightEdge;        // which edge the member is put against
        float nudge;           // steps of the float past (+) or short of (-) edge -/+ 0.1
        bool turns;
    };
    const Case cases[] = {
        {"right, on the line", {1, 0, 0}, true, 0, true},
        {"right, just short", {1, 0, 0}, true, -1, false},
        {"right, well past", {1, 0, 0}, true, 1e6f, true},
        {"left, on the line", {-1, 0, 0}, false, 0, true},
        {"left, just short", {-1, 0, 0}, false, -1, false},
        {"at the right edge heading left", {-1, 0, 0}, true, 0, false},
        {"at the left edge heading right", {1, 0, 0}, false, 0, false},
        {"a direction that is neither", {0.5f, 0, 0}, true, 1e6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Formation f({0}, 0.0f, c.direction);
        float x = c.rightEdge ? f.right() - 0.1f : f.left() + 0.1f;
        const float outward = c.rightEdge ? INFINITY : -INFINITY;
        // A nudge of 1e6 marks half a unit past the line and is not a count of steps; otherwise
        // just its sign matters and x moves by one representable float. This pins the comparison
        // as inclusive: a member on the line turns the row, one float short of it does not.
        if (c.nudge > 1e5f) x += c.rightEdge ? 0.5f : -0.5f;
        else if (c.nudge > 0) x = std::nextafter(x, outward);
        else if (c.nudge < 0) x = std::nextafter(x, -outward);
        f.invaders[0]->transform.setPosition({x, 2, 0});
        f.w.step(kDt);
        EXPECT_FLOAT_EQ(f.y(), c.turns ? 1.2f : 2.0f);
        EXPECT_EQ(f.sweep->direction, c.turns ? glm::vec3(-c.direction.x, 0, 0) : c.direction);
    }
}

TEST(SpaceInvaderHolderMovement, AdvancesAtMostOneRowATick) {
    // Two members past the right edge: one turn, one drop, and heading left it is not turned back.
    Formation f({2.9f, 3.4f}, 0.0f);
    f.w.step(kDt);
    EXPECT_FLOAT_EQ(f.y(), 1.2f);
    EXPECT_EQ(f.sweep->direction, glm::vec3(-1, 0, 0));
    f.w.frames(5);
    EXPECT_FLOAT_EQ(f.y(), 1.2f);
}

// Each tick moves the row 2/30, about 0.067. The member at 1 has 1.7125 to go to the right line,
// so the first turn falls in tick 26 and the next, at the left, in tick 78. With that member gone
// from tick 100 the holder itself must reach 2.7125, which puts the third turn in tick 145.
TEST(SpaceInvaderHolderMovement, SweepsEdgeToEdgeTurningOnItsOutermostSurvivors) {
    Formation f({-1, 0, 1});
    struct Turn {
        int tick;
        float x;   // the turning member's x in that tick
        bool atRight;
    };
    std::vector<Turn> turns;
    // A handle tests false once its entity is destroyed, so the expected outer offset changes from
    // 1 to 0 after the removal; the raw pointer in invaders could not tell.
    Handle<Entity> rightmost = f.invaders[2];
    for (int tick = 1; tick <= 400; ++tick) {
        if (tick == 100) f.w.destroy(*f.invaders[2]);   // the formation now turns at its middle member
        const glm::vec3 before = f.holder->transform.position();
        const glm::vec3 heading = f.sweep->direction;
        f.w.step(kDt);
        const glm::vec3 after = f.holder->transform.position();
        // The heading was read before the step, so this holds in a turning tick too: the move uses
        // the old direction, and the edge test sees the moved position.
        EXPECT_NEAR(after.x - before.x, heading.x * 2.0f * kDt, 1e-5f) << "tick " << tick;
        const bool dropped = after.y < before.y;
        if (dropped) {
            EXPECT_NEAR(before.y - after.y, 0.8f, 1e-5f);
            const bool atRight = heading.x > 0;
            const float outer = atRight ? (rightmost ? 1.0f : 0.0f) : -1.0f;
            turns.push_back({tick, after.x + outer, atRight});
        } else {
            // No member has reached the edge it heads for.
            const float outer = heading.x > 0 ? after.x + (rightmost ? 1.0f : 0.0f) : after.x - 1.0f;
            if (heading.x > 0) EXPECT_LT(outer, f.right() - 0.1f) << "tick " << tick;
            else EXPECT_GT(outer, f.left() + 0.1f) << "tick " << tick;
        }
    }
    ASSERT_GE(turns.size(), 4u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(turns[i].atRight, i % 2 == 0) << "turns alternate between the edges";
        if (turns[i].atRight) EXPECT_GE(turns[i].x, f.right() - 0.1f);
        else EXPECT_LE(turns[i].x, f.left() + 0.1f);
    }
    EXPECT_NEAR(turns[0].x, f.right() - 0.1f, 2.0f * kDt) << "the first turn comes as the edge is reached";
}

// Speed and direction keep their defaults, which the expected move shows to be 2 and +x. The
// member at x = 9 is far beyond the lines used above, yet the step still moves the holder and logs
// one error.
TEST(SpaceInvaderHolderMovement, WithoutACameraMovesAndReportsASceneError) {
    QuietWorld w;
    Entity& holder = w.createEntity("holder");
    holder.add<SpaceInvaderHolderMovement>();
    w.createEntity("invader", &holder).transform.setLocalPosition({9, 0, 0});
    w.step(kDt);
    EXPECT_NEAR(holder.transform.position().x, 2.0f * kDt, 1e-6f);
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace iw::test
