// Zone One played by the autoplay bot through the real scene: its pick-ups, placed and dropped.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/store/saved_store.h"
#include "game/mission/scene_one_manager.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct PickUpLog {
    std::set<std::string> droppedKinds;   // tags of the pick-ups that kills left behind
    std::set<std::string> placedSeen;     // names of the layout's own pick-ups seen on their way
    float lowestPlaced = 100.0f;          // lowest world y a placed pick-up was seen at
    AutoplayBot::Outcome outcome = AutoplayBot::Outcome::Running;
};

PickUpLog playZoneOne(unsigned long long seed) {
    World world(WorldOptions{seed, false});
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    HeadlessRunner runner(world);
    AutoplayBot bot(world);
    runner.beforeFrame = [&bot](World&, long long frame) { bot.beforeFrame(frame); };
    runner.load("SceneOne");
    PickUpLog log;
    while (runner.framesRun() < 9000 && !bot.finished()) {
        runner.run(1);
        for (const char* tag : {"HeartUp", "ShotUp", "BombUp", "StarUp"})
            for (Entity* e : world.findAllTagged(tag)) {
                const std::string& name = e->name();
                // Kills drop the "...Drop" templates; the hand-out has its own, the layout's have no suffix.
                if (name.ends_with("Drop")) log.droppedKinds.insert(tag);
                if (name.ends_with("Up")) {
                    log.placedSeen.insert(name);
                    log.lowestPlaced = std::min(log.lowestPlaced, e->transform.position().y);
                }
            }
    }
    log.outcome = bot.outcome();
    return log;
}

TEST(SceneOne, KillsDropEveryKindOfPickUpAndThePlacedOnesLeaveOffTheBottom) {
    // A seed on which the kills' draws come up with each kind while none of it is on screen.
    const PickUpLog log = playZoneOne(18);
    ASSERT_EQ(log.outcome, AutoplayBot::Outcome::Victory);
    EXPECT_EQ(log.droppedKinds, (std::set<std::string>{"BombUp", "HeartUp", "ShotUp", "StarUp"}));
    EXPECT_EQ(log.placedSeen, (std::set<std::string>{"bombUp", "heartUp", "shotUp", "starUp"}));
    // Removed in the first frame below the battlefield's edge (-6), one frame of scrolling at most.
    EXPECT_GT(log.lowestPlaced, -6.1f);
}

// Nobody flies into the layout's first pick-up (a shot upgrade left of the lane): once it has
// scrolled past the bottom it is gone, and so no longer counts as a shot upgrade on screen.
TEST(SceneOne, APlacedPickUpNobodyTakesLeavesOffTheBottom) {
    World world(WorldOptions{1, false});
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    world.loadScene("SceneOne");
    world.step(kFrame);
    auto* manager = world.findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    manager->StartLevel();
    // The lower of the layout's two shot upgrades.
    Entity* first = nullptr;
    for (Entity* e : world.findAllTagged("ShotUp"))
        if (e->name() == "shotUp" && (!first || e->transform.position().y < first->transform.position().y)) first = e;
    ASSERT_NE(first, nullptr);
    ASSERT_LT(first->transform.position().x, -0.5f);   // off the ship's lane
    const Handle<Entity> placed(*first);
    float lowest = 100.0f;
    for (int i = 0; i < 30 * 30 && placed; ++i) {
        lowest = std::min(lowest, placed->transform.position().y);
        world.step(kFrame);
    }
    EXPECT_FALSE(placed) << "still at y " << placed->transform.position().y;
    EXPECT_LT(lowest, -5.9f);   // it went all the way down, untaken
    EXPECT_GT(lowest, -6.1f);
}

}  // namespace
}  // namespace iw
