#include "game/mission/boss_rush_six.h"

#include <gtest/gtest.h>

#include "tests/game/mission/boss_rush_scene.h"

namespace iw::test {
namespace {

// Two bosses; BossRushSix watches the first and brings on the second, with the player's health.
struct RushMusic : ::testing::Test {
    BossRushSix* six = nullptr;
    BossRushScene s{2, [this](BossRushScene& scene) {
                        six = &scene.rush->add<BossRushSix>();
                        six->bossOne = *scene.health[0];
                        six->bossTwo = *scene.bosses[1];
                        six->playerHealth = *scene.player;
                    }};
};

TEST_F(RushMusic, StartPlaysTheMusicAndTheWatchedBossDeathStopsItOnce) {
    s.frames(3);
    six->StartBossRush();
    EXPECT_EQ(s.audio.plays("ThemeTwo"), 1);
    s.frames(20);
    EXPECT_TRUE(s.themePlaying());
    EXPECT_EQ(s.audio.stops("ThemeTwo"), 0);

    s.kill(0);
    EXPECT_FALSE(s.themePlaying());
    EXPECT_EQ(s.audio.stops("ThemeTwo"), 1);
    // The next boss still enters; the music stays off and is not stopped again while the player lives.
    EXPECT_GT(s.frameOfEntry(1), 0);
    s.frames(60);
    EXPECT_EQ(s.audio.stops("ThemeTwo"), 1);
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST_F(RushMusic, APlayerWhoDiesSilencesTheMusicInEveryFrameEvenWhenPlayedAgain) {
    s.frames(3);
    six->StartBossRush();
    s.hitShip();   // the last heart: the ship explodes for a second, then the player is dead
    s.frames(1);
    ASSERT_EQ(s.player->currentHealth, 0);
    while (!s.player->playerDead && s.w.frameCount() < 200) {
        EXPECT_TRUE(s.themePlaying()) << "frame " << s.w.frameCount();
        s.frames(1);
    }
    ASSERT_TRUE(s.player->playerDead);
    s.frames(1);   // the flag rose after this frame's ticks; the next tick sees it
    EXPECT_FALSE(s.themePlaying());
    const int stopsAtDeath = s.audio.stops("ThemeTwo");
    EXPECT_EQ(stopsAtDeath, 1);

    s.frames(5);
    EXPECT_EQ(s.audio.stops("ThemeTwo"), stopsAtDeath + 5);

    six->StartBossRush();   // something plays it again while the player is dead
    EXPECT_TRUE(s.themePlaying());
    s.frames(1);
    EXPECT_FALSE(s.themePlaying());
    EXPECT_EQ(s.audio.events().back().kind, AudioEvent::Kind::Stop);
}

}  // namespace
}  // namespace iw::test
