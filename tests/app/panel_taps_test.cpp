// Every front-end screen and mission panel state, tapped all over through the front end's pointer:
// only the buttons of the panel on top react, and that panel is what is drawn over everything else.
// The keyboard and pad focus lands on those same buttons, and can walk to each of them.
// Also what the player reported: PLAY behind the leaderboard, the continue ad behind the score panel,
// the pause button behind the start panel, and the left-right arrows that never let go.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/kit/scene_glue.h"
#include "content/scenes.h"
#include "content/zones.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_pointer.h"
#include "game/bosses/boss_one_health.h"
#include "game/frontend/ad_service.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/scripted_ad_service.h"
#include "game/frontend/zone_select.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/load_scene.h"
#include "game/mission/pre_scene_manager.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/tutorial_script.h"
#include "game/player/health_manager.h"
#include "game/player/new_player_movement.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A run of the game on a fresh in-memory save, with ads that load and play at once.
struct Rig {
    World world{WorldOptions{7, false}};
    ScriptedAdService* ads = nullptr;

    explicit Rig(int controlNumber) {
        world.setStore(SavedStore::inMemory());
        if (controlNumber) world.store().setInt(keys::ControlNumber, controlNumber);
        ads = &AdService::install(world, std::make_unique<ScriptedAdService>());
        registerScenes(world);
    }
    void load(const std::string& scene) {
        world.loadScene(scene);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    Button& named(const std::string& name) {
        for (Button* b : world.findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no live button " + name + " in " + world.activeSceneName());
    }
    // A finger on the button's centre, through the front end's pointer: press, a frame, release.
    void tap(const std::string& name) { tapAt(named(name).rect.centre()); }
    void tapAt(glm::vec2 at) {
        UiPointer::of(world).press(at);
        frames(1);
        UiPointer::of(world).release(at);
        frames(1);
    }
    SceneOneManager& manager() {
        auto* m = world.findObject<SceneOneManager>();
        if (!m) throw std::runtime_error("no mission manager");
        return *m;
    }
    TutorialScript& director() { return *world.findObject<TutorialScript>(); }
    // A tap whose press and release land before the same frame, then that frame.
    void quickTap(const std::string& name) {
        const glm::vec2 at = named(name).rect.centre();
        UiPointer::of(world).press(at);
        UiPointer::of(world).release(at);
        frames(1);
    }
    void startMission() {
        tap(names::startButton);
        frames(3);
    }
    // Zone One under way, with the left-right arrows.
    void flyZoneOne() {
        load("SceneOne");
        startMission();
    }
    void loseTheShip() {
        manager().player->playerDead = true;
        frames(2);
    }
    void shipDown() {
        flyZoneOne();
        loseTheShip();
    }
    // Training under way, up to its first station.
    void reachTheFirstStation() {
        load("SceneZero");
        startMission();
        for (int i = 0; i < 900 && !director().baloonTrigeredIMG->activeInHierarchy(); ++i) frames(1);
    }
};

struct State {
    const char* name;
    int controlNumber;                      // the saved scheme the run starts with (0: none yet)
    std::function<Entity*(Rig&)> reach;     // plays up to the state; the panel on top, or none
};

Entity* the(const Handle<Entity>& h) { return h.get(); }

std::vector<State> allStates();

const std::vector<State>& states() {
    static const std::vector<State> all = allStates();
    return all;
}

// Every built mission behind its start panel and under way: its own scene adds nothing that keeps
// taps from the panel or the HUD.
void addEveryMission(std::vector<State>& out) {
    static std::deque<std::string> labels;   // the states' names live as long as the table
    // The missions flown (the closing score scene has no mission panels of its own).
    for (const std::string& mission : missionScenes()) {
        out.push_back({labels.emplace_back(mission + ", start").c_str(), 2, [mission](Rig& r) {
                           r.load(mission);
                           return the(r.manager().playStartIMG);
                       }});
        out.push_back({labels.emplace_back(mission + ", under way").c_str(), 2, [mission](Rig& r) -> Entity* {
                           r.load(mission);
                           r.startMission();
                           return nullptr;
                       }});
    }
}

std::vector<State> allStates() {
    std::vector<State> all{
        {"menu", 0, [](Rig& r) -> Entity* { r.load("Menu"); return nullptr; }},
        {"menu, controls", 1,
         [](Rig& r) {
             r.load("Menu");
             r.tap("controlsBTN");
             return the(r.world.findObject<MenuBTNManager>()->chooseControlIMG);
         }},
        {"menu, leaderboard", 0,
         [](Rig& r) {
             r.load("Menu");
             r.tap(names::leaderboardButton);
             return the(r.world.findObject<MenuBTNManager>()->showLeaderboardsIMG);
         }},
        {"menu, loading", 0,
         [](Rig& r) {
             r.load("Menu");
             r.quickTap(names::menuPlayButton);
             return the(r.world.findObject<LoadScene>()->transitionIMG);
         }},
        {"zone select", 0, [](Rig& r) -> Entity* { r.load(names::zoneSelectScene); return nullptr; }},
        {"zone select, zone chosen, loading", 0,
         [](Rig& r) {
             r.load(names::zoneSelectScene);
             r.tap("zoneZeroBTN");
             r.quickTap(names::zonePlayButton);
             return the(r.world.findObject<ZoneSelect>()->transitionIMG);
         }},
        {"briefing", 0,
         [](Rig& r) {
             r.load("SceneOneIntro");
             return the(r.world.findObject<PreSceneManager>()->preSceneImage);
         }},
        {"a zone still to come", 0,
         [](Rig& r) -> Entity* {
             for (const content::Zone& zone : content::zones())
                 if (!zone.build && zone.intro) {
                     r.load(zone.intro);
                     return r.named(names::comingSoonBackButton).entity().parent();
                 }
             r.load("Menu");   // every zone is built: the menu stands in
             return nullptr;
         }},
        {"mission start over the first defeat panel", 2,
         [](Rig& r) {
             r.load("SceneOne");
             return the(r.manager().playStartIMG);
         }},
        {"mission start, controls", 2,
         [](Rig& r) {
             r.load("SceneOne");
             r.tap("controlsBTN");
             return the(r.manager().chooseControlIMG);
         }},
        {"mission start, bonus ready", 2,
         [](Rig& r) {
             r.load("SceneOne");
             r.tap(names::startAdButton);
             r.frames(2);
             return the(r.manager().adsWatched);
         }},
        {"mission start, an ad playing", 2,
         [](Rig& r) {
             r.load("SceneOne");
             r.ads->showReply = ScriptedAdService::Reply::Hold;
             r.tap(names::startAdButton);
             r.frames(2);
             return the(r.world.findObject<AdCurtain>()->curtain);
         }},
        {"mission running", 2,
         [](Rig& r) -> Entity* {
             r.flyZoneOne();
             return nullptr;
         }},
        {"mission running under the boss banner", 2,
         [](Rig& r) -> Entity* {
             r.flyZoneOne();
             r.world.findObject<BossTrigger>()->missionCompleteIMG->setActive(true);
             return nullptr;
         }},
        {"paused during the boss banner", 2,
         [](Rig& r) {
             r.flyZoneOne();
             r.world.findObject<BossTrigger>()->bossTransition->setActive(true);
             r.tap("pauseBTN");
             return the(r.manager().pauseIMG);
         }},
        {"paused", 2,
         [](Rig& r) {
             r.flyZoneOne();
             r.tap("pauseBTN");
             return the(r.manager().pauseIMG);
         }},
        {"ship down", 2,
         [](Rig& r) {
             r.shipDown();
             return the(r.manager().playerDefeatIMG);
         }},
        {"continue ready", 2,
         [](Rig& r) {
             r.shipDown();
             r.tap(names::continueAdButton);
             r.frames(2);
             return the(r.manager().adsWatchedTwo);
         }},
        {"score over the defeat panel", 2,
         [](Rig& r) {
             r.shipDown();
             r.tap("quitBTN");
             return the(r.manager().submitScoreIMG);
         }},
        {"score submitted", 2,
         [](Rig& r) {
             r.shipDown();
             r.tap("quitBTN");
             r.tap("submitScoreBTN");
             SceneOneManager& m = r.manager();
             return m.noScoreIMG->activeInHierarchy() ? the(m.noScoreIMG) : the(m.submitScoreIMG);
         }},
        {"game over", 2,
         [](Rig& r) {
             r.flyZoneOne();
             r.manager().playerDefeatInt = 1;
             r.loseTheShip();
             return the(r.manager().playerDefeatIMGFinal);
         }},
        {"zone cleared", 2,
         [](Rig& r) {
             r.flyZoneOne();
             r.world.findObject<BossTrigger>()->boss->get<BossOneHealth>()->bossIsDead = true;
             r.frames(70);
             return the(r.manager().bossDefeatIMG);
         }},
        {"training, first flight", 0,
         [](Rig& r) {
             r.load("SceneZero");
             return the(r.director().upitnikIMG);
         }},
        {"training, control choice", 0,
         [](Rig& r) {
             r.load("SceneZero");
             r.tap("upitnikBTN");
             return the(r.director().chooseControlIMG);
         }},
        {"training, station", 1,
         [](Rig& r) {
             r.reachTheFirstStation();
             return the(r.director().baloonTrigeredIMG);
         }},
        {"training, paused over a station", 1,
         [](Rig& r) {
             r.reachTheFirstStation();
             // As Escape does: a station leaves the mission running.
             EXPECT_TRUE(MissionRunning(r.world, r.manager()));
             r.manager().IsPaused();
             r.frames(1);
             return the(r.manager().pauseIMG);
         }},
    };
    addEveryMission(all);
    return all;
}

// Every live interactable button of the top panel (of the whole screen when no panel is up).
std::set<Button*> buttonsOf(World& world, Entity* top) {
    std::set<Button*> out;
    for (Button* b : world.findObjects<Button>())
        if (b->interactable && (!top || &b->entity() == top || b->entity().isDescendantOf(*top))) out.insert(b);
    return out;
}

TEST(PanelTaps, OnEveryScreenAndPanelStateOnlyTheTopPanelsButtonsReact) {
    for (const State& state : states()) {
        SCOPED_TRACE(state.name);
        Rig rig(state.controlNumber);
        Entity* top = state.reach(rig);
        World& w = rig.world;
        if (top) {
            ASSERT_TRUE(top->activeInHierarchy()) << "the state was not reached";
            // Drawn over everything else: nothing of the UI beneath it is drawn.
            ASSERT_NE(top->get<Image>(), nullptr);
            EXPECT_EQ(widgetsToDraw(w).front(), top->get<Image>());
            for (Widget* drawn : widgetsToDraw(w))
                EXPECT_TRUE(&drawn->entity() == top || drawn->entity().isDescendantOf(*top))
                    << drawn->entity().name() << " is drawn over " << top->name();
        } else {
            EXPECT_EQ(widgetsToDraw(w), widgetsInDrawOrder(w)) << "a panel covers the screen";
        }
        const std::set<Button*> want = buttonsOf(w, top);
        // Only the covers shown while something else happens (loading, an ad) have no buttons.
        const bool cover = top && (top->name() == "transitionIMG" || top->name() == "adCurtain");
        EXPECT_EQ(want.empty(), cover) << "buttons on the top panel";

        // The focus goes where a finger may tap, and the arrows reach every such button from where it
        // starts. A running mission focuses nothing: there the arrows steer.
        UiFocus& focus = UiFocus::of(w);
        const std::vector<Button*> targets = focus.targets();
        const std::set<Button*> focusable(targets.begin(), targets.end());
        if (top || !focus.needsPanel)
            EXPECT_EQ(focusable, want) << "focus targets";
        else
            EXPECT_TRUE(targets.empty()) << targets.front()->entity().name() << " takes the focus in a running mission";
        if (Button* start = focus.focused()) {
            std::set<Button*> walked{start};
            std::vector<Button*> todo{start};
            while (!todo.empty()) {
                Button* from = todo.back();
                todo.pop_back();
                for (auto d : {UiFocus::Direction::Up, UiFocus::Direction::Down, UiFocus::Direction::Left,
                               UiFocus::Direction::Right}) {
                    ASSERT_TRUE(focus.focusOn(*from));
                    if (focus.move(d) && walked.insert(focus.focused()).second) todo.push_back(focus.focused());
                }
            }
            EXPECT_EQ(walked, focusable) << "buttons the arrows cannot reach from " << start->entity().name();
        }

        // From here on a tap only says which button took it: nothing acts, so the state holds.
        std::map<Button*, glm::vec2> reacted;
        for (Button* b : w.findObjects<Button>()) {
            b->clearClicks();
            b->onPointerDown.clear();
            b->onPointerUp.clear();
        }
        UiPointer& pointer = UiPointer::of(w);
        auto tapAt = [&](glm::vec2 at) {
            pointer.press(at);
            if (Button* b = pointer.held()) reacted.emplace(b, at);
            pointer.release(at);
        };
        for (float y = 10; y < kReferenceCanvas.y; y += 40)
            for (float x = 10; x < kReferenceCanvas.x; x += 40) tapAt({x, y});
        for (Button* b : want) tapAt(b->rect.centre());

        for (const auto& [b, at] : reacted)
            EXPECT_TRUE(want.count(b)) << b->entity().name() << " reacted to a tap at " << at.x << "," << at.y
                                       << " beneath " << (top ? top->name() : "nothing");
        for (Button* b : want) EXPECT_TRUE(reacted.count(b)) << b->entity().name() << " cannot be reached";
    }
}

TEST(PanelTaps, WhatLiesBeneathAPanelNeverActs) {
    {
        SCOPED_TRACE("PLAY behind the leaderboard");
        Rig r(0);
        r.load("Menu");
        r.tap(names::leaderboardButton);
        r.tapAt(r.named(names::menuPlayButton).rect.centre());
        r.frames(30);
        EXPECT_EQ(r.world.activeSceneName(), "Menu");
        EXPECT_FALSE(r.world.findObject<LoadScene>()->transitionIMG->activeInHierarchy());
    }
    {
        SCOPED_TRACE("the continue ad behind the score panel");
        Rig r(2);
        r.shipDown();
        const glm::vec2 adAt = r.named(names::continueAdButton).rect.centre();
        r.tap("quitBTN");
        r.tap("submitScoreBTN");
        r.ads->clearRequests();
        r.tapAt(adAt);
        r.frames(5);
        EXPECT_EQ(r.ads->requestCount("show Rewarded_Android"), 0);
        EXPECT_FALSE(r.manager().adsWatchedTwo->activeInHierarchy());
        EXPECT_TRUE(r.manager().player->playerDead);
    }
    {
        SCOPED_TRACE("the pause button behind the start panel, and its own guard");
        Rig r(2);
        r.load("SceneOne");
        r.tapAt(r.named("pauseBTN").rect.centre());
        EXPECT_EQ(r.world.timeScale(), 0.0f);
        EXPECT_FALSE(r.manager().pauseIMG->activeInHierarchy());
        // Even clicked directly, the pause button waits for the mission to run.
        EXPECT_TRUE(r.named("pauseBTN").click());
        r.frames(1);
        EXPECT_FALSE(r.manager().pauseIMG->activeInHierarchy());
        EXPECT_TRUE(r.manager().playStartIMG->activeInHierarchy());
        EXPECT_EQ(r.world.timeScale(), 0.0f);
    }
}

TEST(PanelTaps, TheLeftRightArrowsSteerWhileHeldAndLetGo) {
    Rig r(2);
    r.flyZoneOne();
    Entity& ship = *r.world.findTagged("Player");
    auto& side = *ship.get<NewPlayerMovement>();
    UiPointer& pointer = UiPointer::of(r.world);
    struct Arrow {
        const char* button;
        float direction;
    };
    for (Arrow arrow : {Arrow{"leftArrow", -1.0f}, Arrow{"rightArrow", 1.0f}}) {
        SCOPED_TRACE(arrow.button);
        ship.transform.setPosition({0, -3.4f, 0});
        r.frames(1);
        Button& button = r.named(arrow.button);
        Entity& shown = *button.entity().child(0);
        ASSERT_TRUE(shown.activeInHierarchy());
        pointer.press(button.rect.centre());
        r.frames(6);
        const float held = ship.transform.position().x;
        EXPECT_GT(held * arrow.direction, 0.3f) << "the ship slides while the arrow is held";
        EXPECT_FALSE(shown.activeSelf()) << "the held arrow hides";
        // Let go somewhere else: a finger slides off the arrow before it lifts.
        pointer.move({540, 960});
        pointer.release({540, 960});
        r.frames(6);
        EXPECT_FLOAT_EQ(ship.transform.position().x, held) << "the ship stops once the arrow is let go";
        EXPECT_TRUE(shown.activeSelf()) << "the arrow shows again";
        EXPECT_FALSE(side.moveLeftTrue || side.moveRightTrue);
        // And it can be pressed again.
        EXPECT_EQ(buttonAt(r.world, button.rect.centre()), &button);
    }
}

}  // namespace
}  // namespace iw
