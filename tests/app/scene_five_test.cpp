// Zone Five ("SceneFive") played headless by the bot through its stages to the machine's death, the
// machine built on its own as a boss rush would (switched off until its turn), the turning sky,
// and the mission's ad offers through the earlier pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/kit/boss_five.h"
#include "content/kit/effects.h"
#include "content/kit/shots.h"
#include "content/kit/skybox_view.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/bosses/boss_five_movement_one.h"
#include "game/bosses/boss_five_movement_three.h"
#include "game/bosses/boss_five_shooting.h"
#include "game/bosses/bose_five_movement_two.h"
#include "game/bosses/boss_one_health.h"
#include "game/enemies/eye_look_at.h"
#include "game/enemies/laser_follow_ufo.h"
#include "game/enemies/ufo_egg_enemy.h"
#include "game/enemies/ufo_follow_player_on_x.h"
#include "game/enemies/ufo_two_movement.h"
#include "game/enemies/ufo_two_shoot_laser.h"
#include "game/frontend/ads_initializer.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/rewarded_ads_button.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/boss_trigger_five_a_don.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/health_manager.h"
#include "game/player/player_fire_controller.h"
#include "game/presentation/child_rotation.h"
#include "game/presentation/random_spin.h"
#include "game/presentation/rotate_skybox.h"
#include "game/presentation/camera_shake.h"
#include "tests/support/mission_services.h"

namespace iw {
namespace {

// Plays a zone and its boss headless and checks what happened from the world's own objects. The
// bot's run is sampled after each frame into sets and flags that only ever gain, because the
// saucers, shots and stages it looks for come and go, and the verdicts are read once the run has
// ended. The other tests step the world by hand: one measures the sky's turn, a pair tap through
// the ad offers on a shared mission fixture, and the last builds the boss in a bare scene and
// drives it from stage to stage by dealing damage.
constexpr float kFrame = 1.0f / 30.0f;

// An empty handle counts as not shown, and get() is tested first so that it is never followed.
// activeInHierarchy also makes a part count as off when a parent of it is switched off.
bool shown(const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); }

// Joins the error lines into one string, so comparing it with "" both fails on any error and
// prints the texts in the failure message.
std::string errors(World& world) {
    std::string out;
    for (const LogLine& line : world.log().lines())
        if (line.level == LogLevel::Error) out += line.text + "\n";
    return out;
}

// The zone's own component kinds, each checked for a live instance on every frame of the run.
template <class T>
std::pair<std::string, std::function<bool(World&)>> kind(const char* name) {
    // The type is fixed in the lambda and the name travels beside it as plain text, so kinds of
    // different types can share one table and a missing one can be reported by name. A null result
    // may also mean the object is switched off: the boss test below expects findObject to pass
    // over those.
    return {name, [](World& w) { return w.findObject<T>() != nullptr; }};
}

TEST(SceneFive, BotWinsThroughEveryStageAndEveryKindOfTheZoneTakesPart) {
    World world{WorldOptions{7, false}};
    // The in-memory store keeps saved progress from outside the test out of the run, and leaves
    // none behind.
    world.setStore(SavedStore::inMemory());
    SilentAudio& audio = SilentAudio::install(world);
    registerScenes(world);
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    // The hook gives the bot its turn ahead of each frame. It holds the bot by reference, so the
    // bot has to live as long as the runner still plays frames.
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    runner.load("SceneFive");

    // Each kind has to turn up in at least one frame of the run; they need not be alive together.
    // The boss's three movements, for instance, belong to different stages.
    const std::vector<std::pair<std::string, std::function<bool(World&)>>> kinds{
        kind<UfoFollowPlayerOnX>("UfoFollowPlayerOnX"),   kind<UFOTwoMovement>("UFOTwoMovement"),
        kind<UFOTwoShootLaser>("UFOTwoShootLaser"),       kind<LaserFollowUFO>("LaserFollowUFO"),
        kind<UFOEggEnemy>("UFOEggEnemy"),                 kind<EyeLookAt>("EyeLookAt"),
        kind<RotateSkybox>("RotateSkybox"),               kind<RandomSpin>("RandomSpin"),
        kind<ChildRotation>("ChildRotation"),             kind<BossFiveShooting>("BossFiveShooting"),
        kind<BossFiveMovementOne>("BossFiveMovementOne"), kind<BoseFiveMovementTwo>("BoseFiveMovementTwo"),
        kind<BossFiveMovementThree>("BossFiveMovementThree"),
        kind<BossTriggerFiveADon>("BossTriggerFiveADon"), kind<AdsInitializer>("AdsInitializer"),
        kind<RewardedAdsButton>("RewardedAdsButton"),
    };
    // Sets, because the same kind or shot is met again on frame after frame and one sighting is
    // enough.
    std::set<std::string> seen;
    std::set<std::string> shots;
    bool beamOnMuzzle = false;
    // These flags latch: once true they stay true, since the machine they are read from may no
    // longer be found when the run ends.
    bool stageTwo = false, stageThree = false, cloudsOnInFight = false;
    BossHealthRef boss;
    Handle<Entity> clouds;
    // One frame per turn, so that nothing short-lived slips by between two samples. The cap of
    // 9000 frames ends a run the bot neither wins nor loses, and the outcome check below then
    // fails with the number of frames played.
    while (runner.framesRun() < 9000 && !bot.finished()) {
        runner.run(1);
        for (const auto& [name, live] : kinds)
            if (live(world)) seen.insert(name);
        // Shots are told apart by entity name; the tag gathers them whatever components they
        // carry.
        for (Entity* e : world.findAllTagged("EnemyBullet")) {
            shots.insert(e->name());
            // A beam hangs under the laser saucer's muzzle, wherever the saucer has hopped to.
            if (auto* follow = e->get<LaserFollowUFO>(); follow && follow->firePoint.get())
                beamOnMuzzle = beamOnMuzzle || e->transform.position() == follow->firePoint->transform.position();
        }
        // Taken once, from the first manager that has a boss, and kept, so the health can still be
        // read after the fight.
        if (auto* manager = world.findObject<SceneOneManager>(); manager && !boss) boss = manager->boss;
        // Refreshed while a trigger is found; afterwards the last handle stays, which is what the
        // check after the loop needs.
        if (auto* trigger = world.findObject<BossTrigger>()) clouds = trigger->clouds;
        if (auto* machine = world.findObject<BossFiveShooting>()) {
            stageTwo = stageTwo || machine->pokreniJednom;
            stageThree = stageThree || machine->pokreniJednomDva;
            cloudsOnInFight = cloudsOnInFight || shown(clouds);
        }
    }

    // Fatal, because after a defeat or a run cut short the checks below would only add noise.
    ASSERT_EQ(bot.outcome(), AutoplayBot::Outcome::Victory) << "frames played: " << runner.framesRun();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->bossIsDead);
    EXPECT_LE(boss->health, 0.0f);
    EXPECT_TRUE(stageTwo);
    EXPECT_TRUE(stageThree);
    // One sound for each change of stage: one into stage two, one into stage three.
    EXPECT_EQ(audio.plays("Transformation"), 2);
    // The nebula comes on with the fight and is gone before the end of it.
    EXPECT_TRUE(cloudsOnInFight);
    // An empty handle would pass here as well, so it is the flag above that proves the clouds were
    // ever on.
    EXPECT_FALSE(shown(clouds));
    for (const auto& [name, live] : kinds) EXPECT_TRUE(seen.count(name)) << name << " never ran";
    // The zone must not carry the newer initialiser beside the older one.
    EXPECT_EQ(world.findObject<AdsInitializerTwo>(), nullptr);
    EXPECT_TRUE(beamOnMuzzle);
    for (const char* shot : {"ufoBeam", "enemyLaser", "groundBullet", "bossFiveBolt", "bossFiveOrb", "bossFiveLance",
                            "bossFiveSpokeBolt"})
        EXPECT_TRUE(shots.count(shot)) << shot;
    EXPECT_GE(bot.summary().heartsLost, 1) << "the zone should fight back";
    EXPECT_EQ(errors(world), "");
}

TEST(SceneFive, TheSkyTurnsFromTheStartAndIsTheMaterialTheSceneMeant) {
    World world{WorldOptions{3, false}};
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    world.loadScene("SceneFive");
    for (int i = 0; i < 3; ++i) world.step(kFrame);
    // The same reference is read again after the turn, so the zone has to turn this very material
    // and not a copy of it.
    const SkyMaterialRef sky = RenderSettings::of(world).skybox;
    ASSERT_TRUE(sky);
    // Frozen behind the start panel: the sky waits too.
    EXPECT_EQ(sky->getFloat("_Rotation"), 0.0f);
    auto* manager = world.findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    manager->StartLevel();
    // 90 steps of 1/30 s make 3 s, and at two degrees a second that is 6 degrees. One step turns
    // the sky by about 0.067 degrees, so the tolerance of 0.2 allows for roughly three frames of
    // delay at the start.
    for (int i = 0; i < 90; ++i) world.step(kFrame);
    // Two degrees a second, and the star field is drawn turned by as much.
    EXPECT_NEAR(sky->getFloat("_Rotation"), 6.0f, 0.2f);
    auto* stars = world.findObject<kit::SkyboxView>();
    ASSERT_NE(stars, nullptr);
    // glm::angle gives the size of the rotation in radians, whatever its axis, so this compares
    // how far the stars have turned and not which way.
    EXPECT_NEAR(glm::degrees(glm::angle(stars->transform().rotation())), 6.0f, 0.3f);
    EXPECT_EQ(errors(world), "");
}

// The zone's panels offer ads through the older initialiser, which loads both offers itself.
class SceneFiveAds : public test::MissionServices {
protected:
    SceneFiveAds() : MissionServices("SceneFive") {}
};

TEST_F(SceneFiveAds, TheStartOfferIsTheOlderKindAndAWatchedAdStartsWithTheBonus) {
    auto* init = world.findObject<AdsInitializer>();
    ASSERT_NE(init, nullptr);
    EXPECT_TRUE(init->adsInitialized);
    EXPECT_TRUE(init->_testMode);   // asked for test ads, as the newer pair does
    EXPECT_NE(named(names::startAdButton).entity().get<RewardedAdsButton>(), nullptr);
    // The two offers are of different kinds: the start button has the older component, the
    // continue button the newer one.
    EXPECT_NE(named(names::continueAdButton).entity().get<RewardedAdsButtonTwo>(), nullptr);
    ASSERT_TRUE(named(names::startAdButton).interactable);

    // Read before the ad, so the bonus is checked as one level more than whatever the mission
    // starts with.
    const int shotLevel = manager->playerFire->shootPowerUp;
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(startWithWatchedAd());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(manager->player->currentHealth, 5);
    EXPECT_EQ(manager->playerFire->shootPowerUp, shotLevel + 1);
    EXPECT_EQ(errors(world), "");
}

TEST_F(SceneFiveAds, AfterADefeatTheContinueOfferWatchedToTheEndGivesThreeHearts) {
    ASSERT_TRUE(tap(names::startButton));
    // Hits of one heart each, until none is left. The limit of four keeps the loop from going on
    // forever if hits stop counting, and the defeat panel checked below shows whether they were
    // enough.
    for (int i = 0; i < 4 && manager->player->currentHealth > 0; ++i) {
        manager->player->DecreaseHealth(1);
        frames(12);   // past the hit's grace
    }
    frames(60);
    ASSERT_TRUE(manager->playerDefeatIMG->activeInHierarchy());
    ASSERT_TRUE(named(names::continueAdButton).interactable);
    ASSERT_TRUE(tap(names::continueAdButton));
    // The reward panel is looked for a frame after the tap, and its own button has to be tapped
    // before the hearts are counted.
    frames(1);
    ASSERT_TRUE(manager->adsWatchedTwo->activeInHierarchy());
    ASSERT_TRUE(tap("continueBTN"));
    frames(1);
    EXPECT_EQ(manager->player->currentHealth, 3);
    EXPECT_FALSE(manager->player->playerDead);
}

// The machine built into a bare scene, switched off as a boss rush keeps its later bosses.
class BossFiveBuilt : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after the boss parts that refer to its objects.
    World world{WorldOptions{5, false}};
    SilentAudio* audio = nullptr;
    kit::BossFive boss;

    void SetUp() override {
        world.setStore(SavedStore::inMemory());
        audio = &SilentAudio::install(world);
        // The builder runs when the scene is loaded, not here. It fills in the fixture's boss
        // through this, so boss means nothing before loadScene.
        world.registerScene("Arena", [this](World& w) {
            auto fx = std::make_shared<kit::Effects>();
            auto shots = std::make_shared<kit::Shots>(kit::shots(*fx));
            // Both are locals of the builder and the boss is built from references to them, so the
            // world is given a share in them to keep them past the builder's end.
            kit::keepAlive(w, {fx, shots});
            kit::soundRegistry(w, {"Transformation", "BossDead", "ShieldHit"});
            Entity& cameraEntity = w.createEntity("Main Camera");
            cameraEntity.setTag("MainCamera");
            Camera& camera = cameraEntity.add<Camera>();
            CameraShake& shake = cameraEntity.add<CameraShake>();
            // The boss needs something to aim at: a bare entity with the player's tag, below the
            // centre, stands in for the ship.
            Entity& ship = w.createEntity("ship");
            ship.setTag("Player");
            ship.transform.setPosition({0, -3.4f, 0});
            // The final false builds the machine switched off, which the test checks before
            // anything else.
            boss = kit::buildBossFive(w, *fx, *shots, kit::bombBlast(*fx), shake, camera, false);
        });
        world.loadScene("Arena");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    // Takes a pointer to a member, so the caller names the part as a field of BossFiveShooting and
    // one function serves all seven.
    bool partOn(Handle<Entity> BossFiveShooting::*part) const { return shown(boss.shooting->*part); }
    // Counts the shots in the world at this moment, not those fired so far; a shot already gone is
    // not in it.
    int shotsNamed(const std::string& name) {
        int n = 0;
        for (Entity* e : world.findAllTagged("EnemyBullet")) n += e->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(BossFiveBuilt, WaitsSwitchedOffThenShedsItsPartsAtEachThreshold) {
    // Off: nothing of it runs, and it fires nothing.
    EXPECT_FALSE(boss.entity->activeSelf());
    // Two seconds of game time, to give a machine that wrongly ran the chance to fire.
    frames(60);
    EXPECT_EQ(shotsNamed("bossFiveBolt") + shotsNamed("enemyLaser"), 0);
    EXPECT_EQ(world.findObject<BossOneHealth>(), nullptr);

    boss.entity->setActive(true);
    frames(1);
    EXPECT_EQ(boss.health->health, 220.0f);
    // The fields are filled by position in the calls below, so their order here must match the
    // order of the values there.
    struct Column {
        bool brain, vrat, ramena, ruke, rukeDva, vrtuljak, crveno;
    };
    auto expectParts = [&](const Column& c) {
        EXPECT_EQ(partOn(&BossFiveShooting::brain), c.brain);
        EXPECT_EQ(partOn(&BossFiveShooting::vrat), c.vrat);
        EXPECT_EQ(partOn(&BossFiveShooting::ramena), c.ramena);
        EXPECT_EQ(partOn(&BossFiveShooting::ruke), c.ruke);
        EXPECT_EQ(partOn(&BossFiveShooting::rukeDva), c.rukeDva);
        EXPECT_EQ(partOn(&BossFiveShooting::vrtuljak), c.vrtuljak);
        EXPECT_EQ(partOn(&BossFiveShooting::crveno), c.crveno);
    };
    {
        SCOPED_TRACE("stage one: armour, shoulders and neck");
        expectParts({false, true, true, false, false, false, true});
        EXPECT_TRUE(boss.shooting->movementOne->enabled());
        // The shoulders' fan and the machine's own shots.
        frames(90);
        EXPECT_GT(shotsNamed("enemyLaser"), 0);
        EXPECT_GT(shotsNamed("bossFiveBolt") + shotsNamed("bossFiveOrb"), 0);
    }
    // 220 less 90 leaves 130, low enough for the first change. The frame after it lets the machine
    // notice its health before the parts are read.
    boss.health->TakeDamage(90);   // to 130
    frames(1);
    {
        SCOPED_TRACE("stage two: the brain bared, both arms out");
        expectParts({true, true, false, true, true, false, false});
        EXPECT_FALSE(boss.shooting->movementOne->enabled());
        EXPECT_TRUE(boss.shooting->movementTwo->enabled());
        EXPECT_EQ(audio->plays("Transformation"), 1);
        // The arms turn their claws on the ship and fire the aimed bullets.
        frames(75);
        EXPECT_GT(shotsNamed("groundBullet"), 0);
    }
    // 130 less 70 leaves 60, which brings the second change.
    boss.health->TakeDamage(70);   // to 60
    frames(1);
    {
        SCOPED_TRACE("stage three: the carousel");
        // Of the seven parts, brain and vrtuljak alone are left on.
        expectParts({true, false, false, false, false, true, false});
        EXPECT_TRUE(boss.shooting->movementThree->enabled());
        EXPECT_EQ(audio->plays("Transformation"), 2);
        const glm::quat before = boss.shooting->vrtuljak->transform.rotation();
        // It spins, its spokes fire along wherever they point, and the low-health lance comes.
        int spokeBolts = 0, lances = 0;
        // The highest count over the 90 frames is kept, because a bolt or lance may be gone again
        // by the last of them.
        for (int i = 0; i < 90; ++i) {
            frames(1);
            spokeBolts = std::max(spokeBolts, shotsNamed("bossFiveSpokeBolt"));
            lances = std::max(lances, shotsNamed("bossFiveLance"));
        }
        EXPECT_NE(boss.shooting->vrtuljak->transform.rotation(), before);
        EXPECT_GT(spokeBolts, 0);
        EXPECT_GT(lances, 0);
    }
    EXPECT_EQ(errors(world), "");
}

}  // namespace
}  // namespace iw
