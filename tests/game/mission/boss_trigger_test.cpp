/*
 * Follows the approach to a boss from the ship's contact with a trigger to the start of the fight.
 * The contact stops the spawners and the scrolling and starts a timed sequence that ends with the
 * mission-complete panel; the sequence then waits until BossTranstion is called, which starts a
 * second, shorter delay before the boss appears. Two flags record the phase, and missiles read
 * them when created. Delays run on game time, so the tests count frames and check both the last
 * frame before a step and the frame of the step itself.
 */
#include "game/mission/boss_trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_missile.h"
#include "game/player/player_missile.h"
#include "tests/game/mission/boss_approach_scene.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of 1/32 s after the contact at which each step of the approach falls due.
constexpr int kMockUpOn = 32;         // 1.0 s
// 3.0 s times 32 frames per second.
constexpr int kMockUpOff = 96;        // 3.0 s
// 3.2 * 32 is 102.4: frame 102 is at 3.1875 s, still too early, and frame 103 is at 3.21875 s.
constexpr int kMissionComplete = 103;  // first frame at or past 3.2 s
constexpr int kStartUp = 48;          // 1.5 s after the transition

// Covers what the trigger sets up before any contact: the wave spawners run and everything that
// belongs to the boss phase is hidden.
TEST(BossTrigger, CreationSwitchesTheSpawnersOnAndTheBossPhaseOff) {
    BossApproachScene s;
    for (Entity* spawner : s.spawners) EXPECT_TRUE(spawner->activeSelf());
    for (Entity* e : {s.mockUp, s.missionComplete, s.transition, s.clouds, s.bossBG, s.boss})
        EXPECT_FALSE(e->activeSelf()) << e->name();
    // The list stays empty until the hidden entities are first switched on; the approach test
    // reads their order from it.
    EXPECT_THAT(s.created(), IsEmpty());
    s.frames(5);
    EXPECT_FALSE(s.trigger->stopScrolling);
    EXPECT_FALSE(s.trigger->bossIsTrigered);
    EXPECT_FALSE(s.trigger->bossIsTrigeredShadow);
}

TEST(BossTrigger, ApproachRunsOnItsTimelineAndTheTransitionBringsOnTheBoss) {
    BossApproachScene s;
    s.frames(3);
    s.touch(*s.ship);
    // t = 0
    for (Entity* spawner : s.spawners) EXPECT_FALSE(spawner->activeSelf());
    EXPECT_TRUE(s.trigger->stopScrolling);
    ASSERT_EQ(s.blasts(), 1);
    EXPECT_EQ(s.w.findTagged("Bomb")->transform.position(), s.firePoint->transform.position());
    EXPECT_EQ(s.audio.plays("BossFlyBy"), 1);
    EXPECT_FALSE(s.mockUp->activeSelf());

    // Stopping one frame short and then stepping once pins the change to a single frame, so a step
    // that came early would fail as well as a late one. The later stages repeat this pattern.
    s.frames(kMockUpOn - 1);
    EXPECT_FALSE(s.mockUp->activeSelf());
    s.frames(1);  // 1.0 s
    EXPECT_TRUE(s.mockUp->activeSelf());

    s.frames(kMockUpOff - kMockUpOn - 1);
    EXPECT_TRUE(s.mockUp->activeSelf());
    s.frames(1);  // 3.0 s
    EXPECT_FALSE(s.mockUp->activeSelf());

    s.frames(kMissionComplete - kMockUpOff - 1);
    EXPECT_FALSE(s.missionComplete->activeSelf());
    EXPECT_FALSE(s.trigger->bossIsTrigered);
    EXPECT_FALSE(s.trigger->bossIsTrigeredShadow);
    EXPECT_EQ(s.audio.stops("Theme"), 0);
    s.frames(1);  // 3.2 s
    EXPECT_TRUE(s.missionComplete->activeSelf());
    EXPECT_EQ(s.audio.stops("Theme"), 1);
    EXPECT_TRUE(s.trigger->bossIsTrigered);
    EXPECT_TRUE(s.trigger->bossIsTrigeredShadow);

    // The panel stays until the scene asks for the transition, whenever that is.
    s.frames(40);
    EXPECT_TRUE(s.missionComplete->activeSelf());
    EXPECT_TRUE(s.trigger->bossIsTrigered);

    // The operation is looked up by its name as text, so the string has to match the method's
    // spelling exactly.
    ASSERT_TRUE(s.trigger->callOperation("BossTranstion"));  // T
    EXPECT_EQ(s.audio.plays("Menu"), 1);
    EXPECT_TRUE(s.transition->activeSelf());
    EXPECT_FALSE(s.mockUp->activeSelf());
    EXPECT_FALSE(s.missionComplete->activeSelf());
    EXPECT_FALSE(s.trigger->bossIsTrigered);
    // From here the two flags differ: bossIsTrigered is cleared by the transition, while
    // bossIsTrigeredShadow stays set through the fight.
    EXPECT_TRUE(s.trigger->bossIsTrigeredShadow);

    s.frames(kStartUp - 1);
    EXPECT_TRUE(s.transition->activeSelf());
    EXPECT_FALSE(s.boss->activeSelf());
    // The theme was stopped at 3.2 s and is not played again until the boss appears.
    EXPECT_EQ(s.audio.plays("Theme"), 0);
    s.frames(1);  // T + 1.5 s
    EXPECT_EQ(s.audio.plays("Theme"), 1);
    EXPECT_FALSE(s.transition->activeSelf());
    EXPECT_TRUE(s.clouds->activeSelf());
    EXPECT_TRUE(s.bossBG->activeSelf());
    EXPECT_TRUE(s.boss->activeSelf());
    // Switched on in this order, so the boss's own creation comes last.
    EXPECT_THAT(s.created(), ElementsAre("clouds", "bossBG", "boss"));
    EXPECT_TRUE(s.trigger->bossIsTrigeredShadow);
    EXPECT_TRUE(s.trigger->stopScrolling);
}

TEST(BossTrigger, PauseFreezesTheApproachAndResumeContinuesIt) {
    BossApproachScene s;
    s.touch(*s.ship);
    s.frames(10);
    s.w.setTimeScale(0.0f);
    s.frames(500);
    EXPECT_FALSE(s.mockUp->activeSelf());
    s.w.setTimeScale(1.0f);
    // Ten frames of the wait had passed before the pause and the 500 frozen ones do not count, so
    // 32 - 10 - 1 = 21 more end one frame short.
    s.frames(kMockUpOn - 10 - 1);
    EXPECT_FALSE(s.mockUp->activeSelf());
    s.frames(1);
    EXPECT_TRUE(s.mockUp->activeSelf());

    s.frames(kMissionComplete - kMockUpOn);
    ASSERT_TRUE(s.missionComplete->activeSelf());
    s.trigger->BossTranstion();
    s.frames(20);
    s.w.setTimeScale(0.0f);
    s.frames(500);
    EXPECT_FALSE(s.boss->activeSelf());
    EXPECT_TRUE(s.transition->activeSelf());
    s.w.setTimeScale(1.0f);
    // The delay after the transition freezes in the same way: 20 frames before the pause and 27
    // after it make 47 of the 48.
    s.frames(kStartUp - 20 - 1);
    EXPECT_FALSE(s.boss->activeSelf());
    s.frames(1);
    EXPECT_TRUE(s.boss->activeSelf());
}

TEST(BossTrigger, OnlyThePlayerStartsTheApproach) {
    for (const char* tag : {"Enemy", "EnemyBullet", "PlayerBullet", "Bomb", "Untagged"}) {
        // A new scene for each tag keeps sound counts and active states from one visitor out of
        // the next check.
        BossApproachScene s;
        Entity& other = s.w.createEntity(std::string("other ") + tag);
        other.setTag(tag);
        other.transform.setPosition({5.0f, -8.0f, 0.0f});
        other.add<CircleCollider2D>(0.3f, true);
        s.touch(other);
        // Runs the full length of the approach, so even its last step would have shown up by now.
        s.frames(kMissionComplete);
        EXPECT_FALSE(s.trigger->stopScrolling) << tag;
        for (Entity* spawner : s.spawners) EXPECT_TRUE(spawner->activeSelf()) << tag;
        EXPECT_EQ(s.audio.plays("BossFlyBy"), 0) << tag;
        EXPECT_FALSE(s.mockUp->activeSelf()) << tag;
        EXPECT_FALSE(s.missionComplete->activeSelf()) << tag;
        // The "Bomb"-tagged visitor itself is the only one around.
        EXPECT_EQ(s.blasts(), std::string(tag) == "Bomb" ? 1 : 0) << tag;
    }
}

TEST(BossTrigger, LaterContactsOfTheShipChangeNothing) {
    BossApproachScene s;
    s.touch(*s.ship);
    s.frames(50);
    // Leave and come back: the contact begins again, during the approach and after the transition.
    s.ship->transform.setPosition(BossApproachScene::shipWaiting);
    // Gives the old contact time to end; otherwise the next touch would merely continue it and no
    // new contact would begin.
    s.frames(2);
    s.touch(*s.ship);
    EXPECT_EQ(s.blasts(), 1);
    EXPECT_EQ(s.audio.plays("BossFlyBy"), 1);
    // The frames since the first contact are 50 + 2 and one more stepped by touch(), so 43 further
    // frames reach frame 96.
    s.frames(kMockUpOff - 53);
    EXPECT_FALSE(s.mockUp->activeSelf());   // hidden at 3.0 s of the first contact, not shown again
    // Now at frame 138. An approach restarted by the second contact at frame 53 would have its
    // mock-up due at frame 85 and hidden at frame 149, so the mock-up would be expected to matter
    // in this span.
    s.frames(kMockUpOn + 10);
    EXPECT_FALSE(s.mockUp->activeSelf());
    EXPECT_EQ(s.audio.stops("Theme"), 1);

    s.trigger->BossTranstion();
    s.frames(kStartUp);
    s.ship->transform.setPosition(BossApproachScene::shipWaiting);
    s.frames(2);
    s.touch(*s.ship);
    // Five frames longer than the whole approach, so a restarted one would have reached its
    // mission-complete panel.
    s.frames(kMissionComplete + 5);
    EXPECT_EQ(s.audio.plays("BossFlyBy"), 1);
    EXPECT_FALSE(s.missionComplete->activeSelf());
    EXPECT_FALSE(s.trigger->bossIsTrigered);
    EXPECT_TRUE(s.boss->activeSelf());
}

// A missile template of either kind, with its drop shadow as a child.
template <class Missile>
TemplateRef missileTemplate() {
    // The shadow is created first and is the root's only child here, which is why the launch code
    // can find it as child(0). Zero speed and a long lifetime keep the missile in place and alive
    // for the whole test.
    return makeTemplate("missile", [](Entity& root) {
        Entity& shadow = root.world().createEntity("shadow", &root);
        auto& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Dynamic);
        auto& missile = root.add<Missile>();
        missile.rb = &body;
        missile.speed = 0.0f;
        missile.lifetime = 1000.0f;
        missile.missileShadow = &shadow;
    });
}

// What one pair of missiles did: whether each shadow is on, and how many plays and stops of the
// missile sound the launch added.
struct Launch {
    bool playerShadow;
    bool enemyShadow;
    int missilePlays;
    int missileStops;
};

TEST(BossTrigger, MissilesReadTheFlagsWhenTheyAreCreated) {
    BossApproachScene s;
    const TemplateRef playerMissile = missileTemplate<PlayerMissile>();
    const TemplateRef enemyMissile = missileTemplate<EnemyMissile>();
    const glm::vec3 away{6.0f, -8.0f, 0.0f};
    auto launch = [&] {
        // Counts are taken before spawning so that each launch reports only its own sounds. The
        // launch also steps one frame, which counts towards the approach's timeline.
        const int plays = s.audio.plays("PlayerMissile"), stops = s.audio.stops("PlayerMissile");
        Entity& mine = s.w.spawn(*playerMissile, away);
        Entity& theirs = s.w.spawn(*enemyMissile, away);
        s.frames(1);  // the player missile sounds in its first frame
        return Launch{mine.child(0)->activeSelf(), theirs.child(0)->activeSelf(),
                      s.audio.plays("PlayerMissile") - plays, s.audio.stops("PlayerMissile") - stops};
    };
    auto expect = [](Launch got, Launch want, const char* when) {
        EXPECT_EQ(got.playerShadow, want.playerShadow) << when;
        EXPECT_EQ(got.enemyShadow, want.enemyShadow) << when;
        EXPECT_EQ(got.missilePlays, want.missilePlays) << when;
        EXPECT_EQ(got.missileStops, want.missileStops) << when;
    };

    expect(launch(), {true, true, 1, 0}, "waves");
    s.touch(*s.ship);
    // After 101 frames the launch adds one, making 102, and the single step that follows reaches
    // 103, where the flags are set.
    s.frames(kMissionComplete - 2);
    expect(launch(), {true, true, 1, 0}, "just before 3.2 s");
    s.frames(1);
    ASSERT_TRUE(s.trigger->bossIsTrigered);
    // With bossIsTrigered set, the player missile stops its sound instead of playing it.
    expect(launch(), {false, false, 0, 1}, "mission complete");
    s.trigger->BossTranstion();
    // The sound is back because the transition cleared bossIsTrigered, but bossIsTrigeredShadow is
    // still set and keeps both shadows off.
    expect(launch(), {false, false, 1, 0}, "transition");
    s.frames(kStartUp);
    expect(launch(), {false, false, 1, 0}, "fight");
}

}  // namespace
}  // namespace iw::test
