/*
 * Runs one set of chaining checks against six link components through their common base,
 * BossRushLink. A link watches the health record of one boss and, two seconds of game time after
 * that boss dies, switches on the next. The links are added inside the scene's build, so they hide
 * their next boss before the first frame runs. Expected entries are computed from the death frame
 * that kill() returns, so delays are checked to the exact frame.
 */
#include "game/mission/boss_rush_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/mission/boss_rush_five.h"
#include "game/mission/boss_rush_four.h"
#include "game/mission/boss_rush_health.h"
#include "game/mission/boss_rush_six.h"
#include "game/mission/boss_rush_three.h"
#include "game/mission/boss_rush_two.h"
#include "tests/game/mission/boss_rush_scene.h"

namespace iw::test {
namespace {

// Every member of the link family chains bosses the same way; BossRushSix is also given the
// player's health it needs for its music.
struct Member {
    std::string name;
    std::function<BossRushLink&(BossRushScene&)> add;
};

// Fixes the concrete type inside a lambda, so the tests can add any member while seeing only
// BossRushLink&. Nothing is created until the lambda is called with a scene.
template <class T>
Member member(std::string name) {
    return {std::move(name), [](BossRushScene& s) -> BossRushLink& {
                T& link = s.rush->add<T>();
                // The branch is dropped at compile time for other types, so they need no
                // playerHealth field.
                if constexpr (std::is_same_v<T, BossRushSix>) link.playerHealth = *s.player;
                return link;
            }};
}

class BossRushLinks : public ::testing::TestWithParam<Member> {
protected:
    // Links of the member under test on the rush entity: link i watches boss watched[i] and
    // brings on boss next[i].
    BossRushLink& link(BossRushScene& s, int watched, int next) {
        BossRushLink& l = GetParam().add(s);
        l.bossOne = *s.health[std::size_t(watched)];
        l.bossTwo = *s.bosses[std::size_t(next)];
        return l;
    }
};

TEST_P(BossRushLinks, ChainsTheBossesTwoSecondsApartEachAtFullHealth) {
    // Filled in by the callback while the scene's constructor runs, so it is set before the first
    // use below.
    BossRushLink* first = nullptr;
    BossRushScene s(3, [&](BossRushScene& scene) {
        first = &link(scene, 0, 1);
        link(scene, 1, 2);
    });
    s.frames(10);
    EXPECT_FALSE(s.bosses[1]->activeSelf());
    EXPECT_FALSE(s.bosses[2]->activeSelf());
    EXPECT_FLOAT_EQ(s.records[1]->health, 0.0f);   // its health has not been filled yet
    EXPECT_FALSE(first->oneBossGone);

    // The handle is taken while the boss still exists. The raw pointer in bosses[0] dangles after
    // the death frame, whereas a handle can still be asked whether its entity is there.
    const Handle<Entity> firstBoss(*s.bosses[0]);
    const long long firstDeath = s.kill(0);
    ASSERT_TRUE(s.records[0]->bossIsDead);
    // kill() steps a single frame, so the link has noticed the death in the same frame it
    // happened.
    EXPECT_TRUE(first->oneBossGone);
    EXPECT_EQ(s.frameOfEntry(1), firstDeath + BossRushScene::kTwoSeconds);
    EXPECT_FLOAT_EQ(s.records[1]->health, BossRushScene::kBossHealth);
    EXPECT_FALSE(s.records[1]->bossIsDead);
    EXPECT_FALSE(s.bosses[2]->activeSelf());

    const long long secondDeath = s.kill(1);
    ASSERT_TRUE(s.records[1]->bossIsDead);
    EXPECT_EQ(s.frameOfEntry(2), secondDeath + BossRushScene::kTwoSeconds);
    EXPECT_FLOAT_EQ(s.records[2]->health, BossRushScene::kBossHealth);
    // The dead bosses are gone; the links keep reading their records without a scene error.
    EXPECT_FALSE(firstBoss.valid());
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST_P(BossRushLinks, HidesANextBossTheSceneLeftActive) {
    BossRushScene s(2, [&](BossRushScene& scene) {
        // The scene creates every boss after the first inactive, so this one is switched on by
        // hand before the link is added.
        scene.bosses[1]->setActive(true);
        link(scene, 0, 1);
    });
    EXPECT_FALSE(s.bosses[1]->activeSelf());
    s.frames(30);
    EXPECT_FALSE(s.bosses[1]->activeSelf());
}

TEST_P(BossRushLinks, PausingBetweenDeathAndEntryDelaysTheNextBoss) {
    BossRushScene s(2, [&](BossRushScene& scene) { link(scene, 0, 1); });
    s.frames(5);
    const long long death = s.kill(0);
    s.frames(10);
    s.w.setTimeScale(0.0f);
    s.frames(50);
    EXPECT_FALSE(s.bosses[1]->activeSelf());
    s.w.setTimeScale(1.0f);
    // The frame counter also runs while paused. Ten frames of the wait pass before the pause, 50
    // frozen frames add nothing, and the last 54 follow, so the entry is 114 frames after the
    // death.
    EXPECT_EQ(s.frameOfEntry(1), death + BossRushScene::kTwoSeconds + 50);
}

TEST_P(BossRushLinks, BringsTheNextBossOnOnlyOnceThoughTheDeathFlagStays) {
    BossRushScene s(2, [&](BossRushScene& scene) { link(scene, 0, 1); });
    s.frames(5);
    s.kill(0);
    ASSERT_GT(s.frameOfEntry(1), 0);
    s.bosses[1]->setActive(false);   // the scene takes it away again
    // Three full delays, long enough for a link that started over on the lasting death flag to
    // show the boss again.
    s.frames(3 * BossRushScene::kTwoSeconds);
    EXPECT_FALSE(s.bosses[1]->activeSelf());
    EXPECT_TRUE(s.records[0]->bossIsDead);
}

TEST_P(BossRushLinks, TwoLinksWatchingOneBossBringOnTheirBossesTogether) {
    BossRushScene s(3, [&](BossRushScene& scene) {
        link(scene, 0, 1);
        link(scene, 0, 2);
    });
    s.frames(5);
    const long long death = s.kill(0);
    EXPECT_EQ(s.frameOfEntry(1), death + BossRushScene::kTwoSeconds);
    // frameOfEntry() returns without stepping past the frame in which boss 1 appeared, so boss 2
    // has to be active in that very frame.
    EXPECT_TRUE(s.bosses[2]->activeSelf());
}

TEST_P(BossRushLinks, AnUnsetWatchedBossIsASceneErrorNamingTheMember) {
    BossRushScene s(2, [&](BossRushScene& scene) {
        // Bypasses the link() helper, which would set bossOne.
        BossRushLink& l = GetParam().add(scene);
        l.bossTwo = *scene.bosses[1];
    });
    s.frames(1);   // the link first reads its boss in its frame tick
    ASSERT_FALSE(s.w.log().lines().empty());
    const LogLine& first = s.w.log().lines().front();
    EXPECT_EQ(first.level, LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(first.text.rfind(GetParam().name + " on \"rush\": ", 0), 0u) << first.text;
    EXPECT_FALSE(s.bosses[1]->activeSelf());   // hidden before the missing reference was used
}

// The member names become part of the test names, so they must be unique and use only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Members, BossRushLinks,
                         ::testing::Values(member<BossRushTwo>("BossRushTwo"), member<BossRushThree>("BossRushThree"),
                                           member<BossRushFour>("BossRushFour"), member<BossRushFive>("BossRushFive"),
                                           member<BossRushHealth>("BossRushHealth"),
                                           member<BossRushSix>("BossRushSix")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace iw::test
