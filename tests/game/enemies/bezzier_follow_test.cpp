#include <gtest/gtest.h>

#include "game/enemies/bezzier_follow.h"
#include "tests/game/enemies/mover_track.h"
#include "tests/game/enemies/route_scene.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

BezzierFollow& makeFollow(QuietWorld& w, const std::vector<ControlPoints>& chain) {
    World::BuildScope scope(w);
    std::vector<Entity*> routes;
    for (std::size_t i = 0; i < chain.size(); ++i) routes.push_back(&makeRoute(w, "route" + std::to_string(i), chain[i]));
    BezzierFollow& f = w.createEntity("enemy").add<BezzierFollow>();
    f.speedOne = 0.5f;
    f.speedTwo = 2.0f;
    for (Entity* r : routes) f.routes.emplace_back(r);
    return f;
}

TEST(BezzierFollow, TakesSpeedOneAboveTheThresholdAndSpeedTwoBelowIt) {
    // Down a straight route from y = 3 to y = -3 (y = 3 - 6t) past the threshold at y = 0.5: each
    // step's speed follows the height of the step before it.
    QuietWorld w;
    BezzierFollow& f = makeFollow(w, {straightRoute({0, 3}, {0, -3})});
    f.yPosition = 0.5f;
    w.step(kDt);   // the opening frame's two steps
    float lastY = f.entity().transform.position().y;
    for (int frame = 2; frame < 20; ++frame) {
        w.step(kDt);
        const float y = f.entity().transform.position().y;
        if (y > -3.0f) {
            const float speed = (lastY - y) / (6.0f * kDt);
            EXPECT_NEAR(speed, lastY > 0.5f ? 0.5f : 2.0f, 1e-3f) << "frame " << frame << " from y " << lastY;
        }
        lastY = y;
    }
}

TEST(BezzierFollow, ExactlyAtTheThresholdKeepsTheSpeedItHad) {
    // A first route above or below y = 0 sets the speed; the second runs exactly along y = 0 from
    // x = -2 to x = 2, so its pace shows the speed it kept.
    struct Case {
        const char* name;
        float firstRouteY;
        float keptSpeed;
    };
    const Case cases[] = {{"from above", 2.0f, 0.5f}, {"from below", -2.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietWorld w;
        BezzierFollow& f = makeFollow(w, {straightRoute({3, c.firstRouteY}, {4, c.firstRouteY}), straightRoute({-2, 0}, {2, 0})});
        f.yPosition = 0.0f;
        const auto ticks = track(w, f.entity(), 200);
        int level = 0;
        for (const Tick& t : ticks) {
            if (t.before.y != 0.0f || t.after.y != 0.0f || t.after.x <= t.before.x || t.after.x > 2.0f) continue;
            EXPECT_NEAR((t.after.x - t.before.x) / (4.0f * kDt), c.keptSpeed, 1e-3f);
            ++level;
        }
        EXPECT_GT(level, 10) << "frames flown along the threshold";
    }
}

TEST(BezzierFollow, StartsAtSpeedOne) {
    // The first step judges the unset curve point (0, 0, 0) at the threshold, so it keeps speedOne.
    QuietWorld w;
    BezzierFollow& f = makeFollow(w, {straightRoute({0, -1}, {0, -7})});
    f.yPosition = 0.0f;
    w.step(kDt);
    EXPECT_NEAR(f.entity().transform.position().y, -1.0f - 6.0f * 0.5f * kDt - 6.0f * 2.0f * kDt, 1e-4f)
        << "one step at speedOne, then the route's height below the threshold brings speedTwo";
}

}  // namespace
}  // namespace iw::test
