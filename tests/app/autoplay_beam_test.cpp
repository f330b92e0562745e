// The autoplay bot against a long box-shaped shot: a beam coming down the ship's lane is judged by
// its whole extent, not by the point where it hangs from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/physics/collider2d.h"
#include "engine/store/saved_store.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/health_manager.h"
#include "game/presentation/bg_scroll.h"

namespace iw {
namespace {

TEST(AutoplayBot, StepsOutOfABeamComingDownItsLane) {
    World world{WorldOptions{2, false}};
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    runner.load("SceneOne");
    runner.run(30);   // started, before the first wave
    Entity* ship = world.findTagged("Player");
    ASSERT_NE(ship, nullptr);
    const int hearts = ship->get<HealthManager>()->currentHealth;

    // A beam six units long hanging from a point high above the ship, sinking at 1.5 units a second:
    // its lower end reaches the ship's lane in under four seconds.
    Entity& beam = world.createEntity("beam");
    beam.setTag("EnemyBullet");
    beam.transform.setPosition({ship->transform.position().x, 5.0f, 0});
    BoxCollider2D& box = beam.add<BoxCollider2D>(glm::vec2(0.2f, 6.0f), true);
    box.setOffset({0, -3.0f});
    beam.add<EnemyBullet>().speed = 0.0f;
    beam.add<BGScroll>().scrollSpeed = 1.5f;
    const float lane = ship->transform.position().x;

    const Handle<Entity> held(beam);
    float offLane = 0.0f;
    for (int i = 0; i < 180; ++i) {
        runner.run(1);
        offLane = std::max(offLane, std::abs(ship->transform.position().x - lane));
    }
    EXPECT_EQ(ship->get<HealthManager>()->currentHealth, hearts);
    ASSERT_TRUE(held.get()) << "the beam touched the ship";
    EXPECT_LT(held->transform.position().y, -3.4f) << "the whole beam has gone past the ship";
    EXPECT_GT(offLane, 0.3f) << "the ship left the beam's lane";
}

}  // namespace
}  // namespace iw
