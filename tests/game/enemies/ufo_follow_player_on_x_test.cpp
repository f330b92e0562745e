/*
 * Checks the velocity a ufo gives its body: it slides toward the player's x while sinking, and
 * sinks faster for good once it has been below y = -4. UfoScene places a player and a ufo with a
 * dynamic body, and the tests step frames, then read the velocity or the position. The direction
 * is normalised before it is scaled, so a wide horizontal gap slows the descent.
 */
#include "game/enemies/ufo_follow_player_on_x.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/game/enemies/hunter_scene.h"

namespace iw::test {
namespace {

struct UfoScene {
    QuietWorld w;
    Handle<Entity> player, ufo;
    UfoFollowPlayerOnX* follow = nullptr;

    UfoScene(glm::vec2 playerAt, glm::vec2 ufoAt, float xFollowDelay = 0.15f, float angle = 0.0f) {
        World::BuildScope scope(w);
        player = makePlayer(w, playerAt);
        Entity& e = w.createEntity("ufo");
        e.transform.setPositionAndRotation({ufoAt, 0.0f}, rotationZ(angle));
        e.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
        follow = &e.add<UfoFollowPlayerOnX>();
        follow->xFollowDelay = xFollowDelay;
        ufo = e;
    }
    glm::vec2 velocity() const { return ufo->get<Rigidbody2D>()->velocity(); }
};

// Velocity after one frame tick: (d.x * 12, d.y * 0.7), d the normalised (gap x c, -0.7).
TEST(UfoFollowPlayerOnX, SlidesTowardThePlayersXAndSinks) {
    struct Case {
        const char* what;
        float playerX, ufoX, xFollowDelay;
        glm::vec2 expected;
    };
    // 1.5 / 1.655 is about 0.906, so the far cases expect a sideways speed near 10.87 and a
    // descent of only about 0.30.
    const float far = 1.5f / std::hypot(1.5f, 0.7f);   // gap 10 x 0.15 against the 0.7 descent
    // The last two rows pin the clamp on the delay: 5 acts as 1, so a gap of 0.7 equals the
    // descent and gives a 45 degree course; -1 acts as 0 and leaves no sideways pull.
    const Case cases[] = {
        {"straight above", 0.0f, 0.0f, 0.15f, {0.0f, -0.7f}},
        {"player far right", 10.0f, 0.0f, 0.15f, {12.0f * far, -0.7f * 0.7f / std::hypot(1.5f, 0.7f)}},
        {"player far left", -9.0f, 1.0f, 0.15f, {-12.0f * far, -0.7f * 0.7f / std::hypot(1.5f, 0.7f)}},
        {"delay above 1 counts as 1", 0.7f, 0.0f, 5.0f, {12.0f * std::sqrt(0.5f), -0.7f * std::sqrt(0.5f)}},
        {"negative delay counts as 0", 5.0f, 0.0f, -1.0f, {0.0f, -0.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UfoScene s({c.playerX, -3.4f}, {c.ufoX, 3.0f}, c.xFollowDelay);
        s.w.frames(1);
        EXPECT_NEAR(s.velocity().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(s.velocity().y, c.expected.y, 1e-4f);
    }
}

TEST(UfoFollowPlayerOnX, ClosesOnThePlayersXWhileItSinks) {
    UfoScene s({2.0f, -3.4f}, {-2.0f, 3.0f});
    s.w.frames(60);   // two seconds
    const glm::vec3 p = s.ufo->transform.position();
    EXPECT_NEAR(p.x, 2.0f, 0.05f);
    EXPECT_LT(p.y, 3.0f);
    // Sinking straight down for two seconds covers 1.4; sideways motion takes a share of that, so
    // the ufo can't be lower than this, give or take 0.05.
    EXPECT_GT(p.y, 3.0f - 0.7f * 2.0f - 0.05f);
}

TEST(UfoFollowPlayerOnX, WithoutAPlayerItSinksAlongItsOwnDown) {
    UfoScene s({0.0f, -3.4f}, {0.0f, 3.0f}, 0.15f, 90.0f);   // turned left: its down is +x
    // An inactive player counts as no player at all.
    s.player->setActive(false);
    s.w.frames(1);
    EXPECT_NEAR(s.velocity().x, 0.7f, 1e-5f);
    EXPECT_NEAR(s.velocity().y, 0.0f, 1e-5f);
}

TEST(UfoFollowPlayerOnX, BelowMinusFourItSinksFastForGood) {
    // Player and ufo share x = 0, so the direction is straight down and the vertical speed equals
    // moveSpeedY. One frame at 0.7 sinks about 0.023, which keeps the ufo above -4.
    UfoScene s({0.0f, -8.0f}, {0.0f, -3.9f});
    s.w.frames(1);
    EXPECT_FLOAT_EQ(s.follow->moveSpeedY, 0.7f);
    s.ufo->transform.setPosition({0.0f, -4.01f, 0.0f});
    s.w.frames(1);
    EXPECT_FLOAT_EQ(s.follow->moveSpeedY, 5.0f);
    // Pushed back above the line it keeps the fast descent.
    s.ufo->transform.setPosition({0.0f, 2.0f, 0.0f});
    s.w.frames(1);
    EXPECT_NEAR(s.velocity().y, -5.0f, 1e-5f);
    EXPECT_NEAR(s.velocity().x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace iw::test
