// The front end walked by the keyboard and by a pad, headless, on the real screens: the arrows and
// the d-pad move the focus over the buttons a finger could tap, Enter and pad A press the focused
// one as a tap would, and in a running mission the arrows steer instead.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/zone_select.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

class Navigation : public test::ScreenTest {
protected:
    UiFocus& focus() { return UiFocus::of(world); }
    std::string focused() {
        Button* b = focus().focused();
        return b ? b->entity().name() : "none";
    }
    void key(Key k) {
        world.input().pressKey(k);
        frames(1);
        world.input().releaseKey(k);
        frames(1);
    }
    void pad(PadButton b) {
        world.input().padPress(1, b);
        frames(1);
        world.input().padRelease(1, b);
        frames(1);
    }
    // Each key (or pad button) in turn, and where the focus is after it.
    template <class Control>
    std::vector<std::string> walk(std::initializer_list<Control> controls) {
        std::vector<std::string> out;
        for (Control c : controls) {
            hit(c);
            out.push_back(focused());
        }
        return out;
    }
    void hit(Key k) { key(k); }
    void hit(PadButton b) { pad(b); }
    void load(const std::string& scene) {
        world.loadScene(scene);
        frames(2);
    }
};

TEST_F(Navigation, TheArrowsWalkTheMenuPastALockedButtonAndEnterPressesWhatIsFocused) {
    load("Menu");
    EXPECT_EQ(focused(), names::menuPlayButton);
    ASSERT_FALSE(named("controlsBTN").interactable);
    EXPECT_EQ(walk({Key::Down, Key::Down, Key::Down, Key::Down, Key::Left, Key::Up, Key::Up}),
              (std::vector<std::string>{names::leaderboardButton, names::menuOptionsButton, names::menuQuitButton,
                                        names::menuQuitButton, names::menuQuitButton, names::menuOptionsButton,
                                        names::leaderboardButton}));
    key(Key::Return);
    MenuBTNManager& menu = *world.findObject<MenuBTNManager>();
    ASSERT_TRUE(menu.showLeaderboardsIMG->activeInHierarchy());
    // The panel on top holds the focus: the menu beneath it cannot be reached.
    EXPECT_EQ(focused(), "closeLeaderboardBTN");
    EXPECT_EQ(walk({Key::Up, Key::Left, Key::Right, Key::Down}), std::vector<std::string>(4, "closeLeaderboardBTN"));
    pad(PadButton::A);
    EXPECT_FALSE(menu.showLeaderboardsIMG->activeInHierarchy());
    EXPECT_EQ(focused(), names::leaderboardButton) << "back where it was before the panel";
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(Navigation, TheDpadWalksZoneSelectInItsGridAndAPlaysTheChosenZone) {
    world.store().setInt(keys::UnlockedNumber, 6);
    world.store().setInt(keys::BrojOsam, 2);
    load(names::zoneSelectScene);
    // The rush's notice is up first: its button holds the focus until it is closed.
    EXPECT_EQ(focused(), names::closeBossRushButton);
    pad(PadButton::A);
    EXPECT_EQ(focused(), "zoneZeroBTN");
    using P = PadButton;
    EXPECT_EQ(walk({P::DpadRight, P::DpadDown, P::DpadLeft, P::DpadDown, P::DpadDown, P::DpadRight, P::DpadDown,
                    P::DpadDown}),
              (std::vector<std::string>{"zoneOneBTN", "zoneThreeBTN", "zoneTwoBTN", "zoneFourBTN", "zoneSixBTN",
                                        "zoneEightBTN", "backBTN", "backBTN"}))
        << "PLAY waits for a zone, so the way down ends on MENU";
    EXPECT_EQ(walk({P::DpadUp, P::DpadUp, P::DpadLeft}),
              (std::vector<std::string>{"zoneSixBTN", "zoneFourBTN", "zoneFourBTN"}));
    pad(PadButton::A);
    ASSERT_TRUE(named(names::zonePlayButton).interactable);
    // The chosen zone's button rests (it takes no more presses): its nearest neighbour has the focus.
    EXPECT_FALSE(named("zoneFourBTN").interactable);
    EXPECT_EQ(focused(), "zoneTwoBTN");
    EXPECT_EQ(walk({P::DpadDown, P::DpadDown}), (std::vector<std::string>{"zoneSixBTN", names::zonePlayButton}));
    pad(PadButton::A);
    EXPECT_TRUE(arrivesAt("SceneFourIntro"));
}

TEST_F(Navigation, InARunningMissionTheArrowsSteerAndNothingIsFocused) {
    world.store().setInt(keys::ControlNumber, 2);
    load("SceneOne");
    EXPECT_EQ(focused(), names::startButton) << "START, not the ad offer above it";
    key(Key::Return);
    frames(2);
    SceneOneManager& m = *world.findObject<SceneOneManager>();
    ASSERT_FALSE(m.playStartIMG->activeInHierarchy());
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(focus().outline());
    Entity& ship = *world.findTagged("Player");
    const float x = ship.transform.position().x;
    world.input().pressKey(Key::Right);
    frames(10);
    world.input().releaseKey(Key::Right);
    frames(1);
    EXPECT_GT(ship.transform.position().x, x + 0.5f);
    // Enter and the arrows press nothing on the HUD: the pause button stays as it was.
    for (Key k : {Key::Up, Key::Down, Key::Return}) key(k);
    EXPECT_FALSE(m.pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 1.0f);

    m.IsPaused();
    frames(1);
    EXPECT_EQ(focused(), "resumeBTN");
    const float pausedAt = ship.transform.position().x;
    EXPECT_EQ(walk({Key::Left, Key::Right, Key::Down, Key::Up}),
              (std::vector<std::string>{"resumeBTN", "resumeBTN", "restartBTN", "resumeBTN"}));
    key(Key::Return);
    EXPECT_FALSE(m.pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(ship.transform.position().x, pausedAt) << "the arrows on the pause panel did not steer";
}

TEST_F(Navigation, AFlickOfTheStickMovesTheFocusOneStepPerPush) {
    world.store().setInt(keys::ControlNumber, 1);
    load("Menu");
    ASSERT_EQ(focused(), names::menuPlayButton);
    auto stickFor = [&](glm::vec2 at, int n) {
        world.input().padStick(1, at);
        frames(n);
    };
    stickFor({0.1f, -1.0f}, 6);
    EXPECT_EQ(focused(), "controlsBTN") << "held down: one step, not one a frame";
    stickFor({0.0f, -0.55f}, 2);   // eased off, not yet back near the centre
    stickFor({0.0f, -1.0f}, 2);
    EXPECT_EQ(focused(), "controlsBTN");
    stickFor({0.0f, 0.0f}, 2);
    stickFor({0.0f, -0.9f}, 2);
    EXPECT_EQ(focused(), names::leaderboardButton);
    stickFor({0.0f, 0.0f}, 2);
    stickFor({0.2f, 0.8f}, 2);
    EXPECT_EQ(focused(), "controlsBTN");
}

TEST_F(Navigation, APointerPressHidesTheFocusAndTheNextKeyShowsItBeforeMoving) {
    load("Menu");
    ASSERT_TRUE(focus().outline());
    world.input().pointerDown({20, 20});
    world.input().pointerUp({20, 20});
    frames(1);
    EXPECT_FALSE(focus().outline());
    EXPECT_EQ(walk({Key::Down, Key::Down}),
              (std::vector<std::string>{names::menuPlayButton, names::leaderboardButton}));
    EXPECT_TRUE(focus().outline());
}

}  // namespace
}  // namespace iw
