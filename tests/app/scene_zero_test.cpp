// The training flight ("SceneZero") played headless: the bot through every station to the victory
// panel, a balloon touched, and the briefing that leads into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/sprite_animator.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/rame_desno.h"
#include "game/mission/tutorial_script.h"
#include "game/player/choose_control.h"
#include "game/player/player_fire_controller.h"
#include "game/presentation/bg_scroll.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

bool shown(const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); }

// One headless training flight on a fresh in-memory save.
struct Training {
    World world{WorldOptions{1, false}};
    HeadlessRunner runner{world};
    AutoplayBot bot{world};
    bool botPlays = true;

    explicit Training(int controlNumber = 0, const std::string& scene = "SceneZero") {
        world.setStore(SavedStore::inMemory());
        if (controlNumber != 0) world.store().setInt(keys::ControlNumber, controlNumber);
        registerScenes(world);
        runner.beforeFrame = [this](World&, long long frame) {
            if (botPlays) bot.beforeFrame(frame);
        };
        runner.load(scene);
    }
    TutorialScript& director() {
        auto* d = world.findObject<TutorialScript>();
        if (!d) throw std::runtime_error("no director in " + world.activeSceneName());
        return *d;
    }
    Button* button(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return b;
        return nullptr;
    }
    bool tap(const std::string& name) {
        Button* b = button(name);
        return b && b->interactable && buttonAt(world, b->rect.centre()) == b && b->click();
    }
    std::string errors() {
        std::string out;
        for (const LogLine& line : world.log().lines())
            if (line.level == LogLevel::Error) out += line.text + "\n";
        return out;
    }
};

TEST(SceneZero, BotFliesEveryStationToTheVictoryPanelWhichOpensZoneOne) {
    Training t;
    ASSERT_EQ(t.world.activeSceneName(), "SceneZero");
    t.runner.run(1);
    TutorialScript& opening = t.director();
    // A first flight: the help and the control choice are up, the gun is off.
    EXPECT_TRUE(shown(opening.upitnikIMG));
    EXPECT_TRUE(shown(opening.chooseControlIMG));
    Entity* ship = t.world.findTagged("Player");
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->get<PlayerFireController>()->enabled());
    // The panels the director switches on early stay out of view, their buttons out of reach.
    EXPECT_EQ(t.button("baloonEndBTN"), nullptr);
    EXPECT_EQ(t.button("zeppelinBTN"), nullptr);
    EXPECT_EQ(t.button("tutorialEndBTN"), nullptr);
    EXPECT_EQ(t.button("baloonHitRetryBTN"), nullptr);

    // What the flight went through, in the order first seen.
    std::vector<std::string> seen;
    auto note = [&](const std::string& what, bool now) {
        if (now && std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
    };
    bool gunOffWithBalloons = true;
    int victoryUnlock = -1;
    while (t.runner.framesRun() < 4000 && !t.bot.finished()) {
        t.runner.run(1);
        if (t.world.activeSceneName() != "SceneZero") break;
        TutorialScript& d = t.director();
        note("first stop", shown(d.baloonTrigeredIMG));
        const bool balloons = !t.world.findAllTagged("Baloon").empty();
        note("balloons", balloons);
        note("balloon-end stop", d.animEnd->enabled());
        note("bomb button", shown(d.bombButton));
        note("zeppelin stop", d.animThree->enabled());
        note("zeppelin down", t.world.findTagged("Enemy") == nullptr);
        note("end of training", d.animFour->enabled() && shown(d.tutorialEndText));
        note("victory panel", shown(d.bossDefeatIMG));
        if (balloons && !d.animThree->enabled())
            if (Entity* s = t.world.findTagged("Player"))
                gunOffWithBalloons = gunOffWithBalloons && !s->get<PlayerFireController>()->enabled();
        if (shown(d.bossDefeatIMG) && victoryUnlock < 0) victoryUnlock = t.world.store().getInt(keys::UnlockedNumber);
    }
    ASSERT_EQ(t.bot.outcome(), AutoplayBot::Outcome::Victory) << "frames played: " << t.runner.framesRun();
    const std::vector<std::string> order{"first stop",    "balloons",     "balloon-end stop", "bomb button",
                                         "zeppelin stop", "zeppelin down", "end of training",  "victory panel"};
    EXPECT_EQ(seen, order);
    EXPECT_TRUE(gunOffWithBalloons);
    EXPECT_GE(t.bot.summary().bombsDropped, 1);
    EXPECT_EQ(t.bot.summary().heartsLost, 0);
    // The bot chose free roam on the control panel; nothing is unlocked before the victory button.
    EXPECT_EQ(t.world.store().getInt(keys::ControlNumber), ChooseControl::kFreeRoam);
    EXPECT_EQ(victoryUnlock, 0);

    // The bot pressed the victory panel's button: zone One opens and its briefing follows.
    t.runner.run(2);
    EXPECT_EQ(t.world.store().getInt(keys::UnlockedNumber), 1);
    EXPECT_EQ(t.world.activeSceneName(), "SceneOneIntro");
    EXPECT_EQ(t.errors(), "");
}

// The aim hint's arrows are up for the first five seconds of the flight, then gone for good; the
// wing glow settles on the ship's right wing.
TEST(SceneZero, TheAimHintLastsFiveSecondsAndTheWingGlowRidesTheShip) {
    Training t;
    t.runner.run(1);
    Entity* ship = t.world.findTagged("Player");
    ASSERT_NE(ship, nullptr);
    Entity* arrows = ship->findChild("aimHereStrelice");
    ASSERT_NE(arrows, nullptr);
    ASSERT_NE(t.world.findObject<RameDesno>(), nullptr);
    Entity* frame = &t.world.findObject<RameDesno>()->entity();
    EXPECT_TRUE(arrows->activeSelf());
    int guard = 0;
    while (t.world.time() < 4.5 && guard++ < 3000) t.runner.run(1);
    EXPECT_TRUE(arrows->activeSelf()) << "up until five seconds of flight";
    while (t.world.time() < 5.5 && guard++ < 3000) t.runner.run(1);
    EXPECT_FALSE(arrows->activeSelf());
    t.runner.run(300);
    EXPECT_FALSE(arrows->activeSelf()) << "gone for good";
    EXPECT_LT(glm::distance(frame->transform.position(), ship->findChild("rightWing")->transform.position()), 0.05f);
    EXPECT_EQ(t.errors(), "");
}

TEST(SceneZero, AReturningPilotFliesItUnderLeftRightWithoutThePanelsOfAFirstFlight) {
    Training t(ChooseControl::kLeftRight);
    t.runner.run(1);
    EXPECT_FALSE(shown(t.director().upitnikIMG));
    EXPECT_FALSE(shown(t.director().chooseControlIMG));
    while (t.runner.framesRun() < 4000 && !t.bot.finished()) t.runner.run(1);
    ASSERT_EQ(t.bot.outcome(), AutoplayBot::Outcome::Victory);
    t.runner.run(2);
    EXPECT_EQ(t.world.store().getInt(keys::UnlockedNumber), 1);
    EXPECT_EQ(t.errors(), "");
}

TEST(SceneZero, TouchingABalloonEndsTheFlightOnTheHitPanelWhoseRetryFliesAgain) {
    Training t(ChooseControl::kFreeRoam);
    // The bot flies until the first balloons are on their way, then the ship is put onto one.
    Entity* balloon = nullptr;
    for (int i = 0; i < 1200 && !balloon; ++i) {
        t.runner.run(1);
        balloon = t.world.findTagged("Baloon");
    }
    ASSERT_NE(balloon, nullptr);
    t.botPlays = false;
    t.world.input().pointerUp({540.0f, 640.0f});
    TutorialScript& d = t.director();
    for (int i = 0; i < 30 && !d.anim->enabled(); ++i) {
        if (Entity* b = t.world.findTagged("Baloon"))
            if (Entity* ship = t.world.findTagged("Player")) ship->transform.setPosition(b->transform.position());
        t.runner.run(1);
    }
    ASSERT_TRUE(d.anim->enabled());
    EXPECT_EQ(t.world.findTagged("Player"), nullptr);   // the ship is switched off
    EXPECT_EQ(d.bgScroll->scrollSpeed, 0.0f);
    t.runner.run(1);
    ASSERT_NE(t.button("baloonHitRetryBTN"), nullptr);
    ASSERT_TRUE(t.tap("baloonHitRetryBTN"));
    t.runner.run(2);
    EXPECT_EQ(t.world.activeSceneName(), "SceneZero");
    ASSERT_NE(t.world.findTagged("Player"), nullptr);   // a fresh flight
    EXPECT_TRUE(shown(t.world.findObject<SceneOneManager>()->playStartIMG));
    EXPECT_EQ(t.errors(), "");
}

TEST(SceneZero, TheTrainingBriefingLaunchesTheFlight) {
    Training t(0, "SceneZeroIntro");
    t.botPlays = false;
    t.runner.run(2);
    ASSERT_TRUE(t.tap(names::briefingContinueButton));
    for (int i = 0; i < 60 && t.world.activeSceneName() != "SceneZero"; ++i) t.runner.run(1);
    EXPECT_EQ(t.world.activeSceneName(), "SceneZero");
    EXPECT_EQ(t.world.store().getInt(keys::UnlockedNumber), 0);
}

}  // namespace
}  // namespace iw
