#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/enemies/f16_movement.h"
#include "game/enemies/small_h_elicopter_movement.h"
#include "game/enemies/space_fighter_movement.h"
#include "tests/game/enemies/mover_track.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

struct Flyer {
    std::string name;
    std::function<WaypointFlyer&(Entity&)> add;
    std::vector<glm::vec3> waypoints;
    float reach;          // reach distance
    float speed;          // default speed
    bool straight;        // moves by straight steps of speed x frame time
};

std::vector<Flyer> flyers() {
    return {
        {"F16Movement", [](Entity& e) -> WaypointFlyer& { return e.add<F16Movement>(); },
         {{2.24f, 5.22f, 0}, {-2.38f, -5.12f, 0}, {-2.54f, -9.46f, 0}}, 0.01f, 6, true},
        {"BigHelivcopterMovement", [](Entity& e) -> WaypointFlyer& { return e.add<BigHelivcopterMovement>(); },
         {{-2.26f, 4.21f, 0}, {-0.7f, 3.08f, 0}, {1.02f, 3.02f, 0}, {2.21f, 4.11f, 0}}, 0.01f, 6, true},
        {"SpaceFighterMovement", [](Entity& e) -> WaypointFlyer& { return e.add<SpaceFighterMovement>(); },
         {{2.8f, 3.5f, 0}, {-2.5f, 1.1f, 0}, {-2.0f, -1.1f, 0}, {2.8f, -4.5f, 0}, {3.0f, -8.0f, 0}}, 0.05f, 3, false},
        // While circling (the default 15 s outlasts these runs) it is a plain looping flyer.
        {"SmallHElicopterMovement", [](Entity& e) -> WaypointFlyer& { return e.add<SmallHElicopterMovement>(); },
         {{-1.77f, 2.25f, 0}, {-2.62f, 1.0f, 0}, {-1.6f, -0.16f, 0}, {-0.68f, 0.2f, 0}, {0.02f, 0.79f, 0},
          {0.79f, 0.16f, 0}, {1.89f, -0.43f, 0}, {2.44f, 0.71f, 0}, {1.71f, 2.44f, 0}, {0.05f, 1.7f, 0}},
         0.01f, 6, true},
    };
}

// The waypoint each still tick sat on: a flyer stands still only in the tick it switches.
std::vector<int> reached(const std::vector<Tick>& ticks, const Flyer& f) {
    std::vector<int> out;
    for (const Tick& t : ticks)
        if (t.still()) out.push_back(pointAt(t.after, f.waypoints, f.reach));
    return out;
}

TEST(WaypointFlyer, VisitsItsWaypointsInOrderAndLoops) {
    for (const Flyer& f : flyers()) {
        for (float speed : {f.speed, 2 * f.speed}) {   // the default, and a scene override
            SCOPED_TRACE(f.name + " at " + std::to_string(speed));
            QuietWorld w;
            Entity& e = w.createEntity("flyer");
            e.transform.setPosition({0.3f, -11.0f, 0});   // a spawn point off the route
            WaypointFlyer& flyer = f.add(e);
            EXPECT_FLOAT_EQ(flyer._MovementSpeed, f.speed);
            flyer._MovementSpeed = speed;

            const auto ticks = track(w, e, 450, kDt);
            const auto order = reached(ticks, f);
            // F16Movement's third point is its lowest: from there it turns back to the top.
            ASSERT_GE(order.size(), 2 * f.waypoints.size() + 1);
            EXPECT_EQ(order, cycle(int(f.waypoints.size()), order.size()));
            if (f.straight) {
                float longest = 0;
                for (const Tick& t : ticks) longest = std::max(longest, glm::distance(t.before, t.after));
                EXPECT_NEAR(longest, speed * kDt, 1e-4f);
            }
        }
    }
}

TEST(WaypointFlyer, CreatedOnWaypointZeroSwitchesToWaypointOneWithoutMoving) {
    for (const Flyer& f : flyers()) {
        SCOPED_TRACE(f.name);
        QuietWorld w;
        Entity& e = w.createEntity("flyer");
        e.transform.setPosition(f.waypoints[0]);
        f.add(e);
        const auto ticks = track(w, e, 2, kDt);
        EXPECT_TRUE(ticks[0].still());
        EXPECT_LT(glm::distance(ticks[1].after, f.waypoints[1]), glm::distance(f.waypoints[0], f.waypoints[1]));
    }
}

TEST(WaypointFlyer, FrozenTimeHoldsEveryFlyer) {
    for (const Flyer& f : flyers()) {
        SCOPED_TRACE(f.name);
        QuietWorld w;
        w.setTimeScale(0);
        Entity& e = w.createEntity("flyer");
        e.transform.setPosition({0.3f, -11.0f, 0});
        f.add(e);
        w.frames(20);
        // The smoothing step recomputes the position from the target even at frame time 0: rounding only.
        EXPECT_LT(glm::distance(e.transform.position(), glm::vec3(0.3f, -11.0f, 0)), 1e-5f);
    }
}

}  // namespace
}  // namespace iw::test
