/*
 * Builds a small main menu scene with real buttons and checks what the menu does to them on
 * creation and on each click. The Menu struct registers two scenes, and its raw pointers are
 * filled again each time one of them is built. A saved control scheme goes in through the store
 * before the first load, and the tests then read button states, markers, recorded sounds and
 * stored keys. State that must outlive a scene, such as the store and the audio log, belongs to
 * the world, so reloading "Menu" shows what was really saved.
 */
#include "game/frontend/menu_btn_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/audio/silent_audio.h"
#include "game/mission/load_scene.h"
#include "game/services/audio_manager.h"
#include "game/services/saved_keys.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// Means "leave the key unset". It has to lie outside the values the tests store, since 0, -1 or 3
// could all be written as real numbers.
constexpr int kAbsent = INT_MIN;

// The main menu as its scene builds it. Every button and marker starts interactable / shown and
// both panels start shown, so what the menu leaves alone stays visible. The play button clicks
// ButtonSound, PlayButton and a LoadScene to "ZoneSelect", whose back button returns to "Menu".
struct Menu {
    // Declared first because the audio member is installed into it during construction.
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    MenuBTNManager* menu = nullptr;
    Entity* chooseControl = nullptr;
    Entity* leaderboards = nullptr;
    Entity* freeRoamBTN = nullptr;
    Entity* leftRightBTN = nullptr;
    Entity* freeRoamIMG = nullptr;
    Entity* leftRightIMG = nullptr;
    Entity* controlsBTN = nullptr;
    Entity* playBTN = nullptr;
    // Null until "ZoneSelect" has been loaded once.
    Entity* backBTN = nullptr;

    // The scheme is stored before the scene loads, because the menu reads it while it is being
    // created. The scene builders capture this, so a Menu must stay where it was constructed.
    explicit Menu(int controlNumber = kAbsent) {
        if (controlNumber != kAbsent) w.store().setInt(keys::ControlNumber, controlNumber);
        w.registerScene("Menu", [this](World& world) { build(world); });
        w.registerScene("ZoneSelect", [this](World& world) {
            makeSceneManager(world, {"MenuTheme", "Button"});
            Entity& cover = world.createEntity("transitionIMG");
            cover.setActive(false);
            LoadScene& back = world.createEntity("back").add<LoadScene>();
            back.sceneName = "Menu";
            back.transitionIMG = cover;
            backBTN = &world.createEntity("backBTN");
            backBTN->add<Button>().setClick([&back] { back.SceneToLoad(); });
        });
        w.loadScene("Menu");
    }

    // Runs on every load of "Menu" and points the members at the new entities. A pointer copied
    // out before a reload would refer to an entity of the old scene.
    void build(World& world) {
        makeSceneManager(world, {"MenuTheme", "Button"});
        chooseControl = &world.createEntity("chooseControlIMG");
        leaderboards = &world.createEntity("showLeaderboardsIMG");
        freeRoamBTN = &world.createEntity("freeRoamBTN");
        leftRightBTN = &world.createEntity("leftRightBTN");
        freeRoamIMG = &world.createEntity("freeRoamIMG");
        leftRightIMG = &world.createEntity("leftRightIMG");
        controlsBTN = &world.createEntity("controlsBTN");
        playBTN = &world.createEntity("playBTN");
        Entity& cover = world.createEntity("transitionIMG");
        cover.setActive(false);

        menu = &world.createEntity("menu").add<MenuBTNManager>();
        MenuBTNManager& m = *menu;
        m.chooseControlIMG = chooseControl;
        m.showLeaderboardsIMG = leaderboards;
        m.freeRoamBTN = freeRoamBTN->add<Button>();
        m.leftRightBTN = leftRightBTN->add<Button>();
        m.freeRoamIMG = freeRoamIMG;
        m.leftRightIMG = leftRightIMG;
        m.controlsBTN = controlsBTN->add<Button>();
        // The handlers capture the component itself rather than the member pointer, so each
        // scene's buttons act on the menu built along with them.
        freeRoamBTN->get<Button>()->setClick([&m] { m.FreeRoam(); });
        leftRightBTN->get<Button>()->setClick([&m] { m.LeftRight(); });
        controlsBTN->get<Button>()->setClick([&m] { m.ControllButton(); });

        LoadScene& next = world.createEntity("next").add<LoadScene>();
        next.sceneName = "ZoneSelect";
        next.transitionIMG = cover;
        Button& play = playBTN->add<Button>();
        // The three actions are separate clicks on one button, so a single press plays the sound,
        // clears the score and starts the scene change.
        play.addClick([&m] { m.ButtonSound(); });
        play.addClick([&m] { m.PlayButton(); });
        play.addClick([&next] { next.SceneToLoad(); });
    }

    // Needs an entity that carries a Button; the markers and panels have none and are checked with
    // activeSelf instead.
    static bool on(Entity* buttonEntity) { return buttonEntity->get<Button>()->interactable; }
    int saved(std::string_view key) { return w.store().getInt(key); }
};

TEST(MenuBTNManager, SettlesTheControlChoiceFromTheSavedScheme) {
    struct Case {
        const char* how;
        int stored;
        bool controls, freeRoamBtn, leftRightBtn, freeRoamMark, leftRightMark;
    };
    // The scene's own states are all true, so a "true" under "as the scene set them" is untouched.
    const Case cases[] = {
        {"first launch (absent)", kAbsent, false, true, true, true, true},
        {"free roam", 1, true, false, true, true, false},
        {"left-right", 2, true, true, false, false, true},
        {"another scheme number", 3, true, true, true, true, true},
        {"negative", -1, true, true, true, true, true},
    };
    // Each row gets a fresh world, so no stored scheme leaks into the next. With 1 stored, the
    // free roam button goes off and the left-right marker is hidden, while the other two keep
    // their initial true. With 3, none of the four is touched and only the controls button
    // matters, which is on for any stored number here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Menu m(c.stored);
        // An absent key reads as 0, which is also the one row where the controls button is off.
        EXPECT_EQ(m.menu->controlNumber, c.stored == kAbsent ? 0 : c.stored);
        EXPECT_EQ(Menu::on(m.controlsBTN), c.controls);
        EXPECT_EQ(Menu::on(m.freeRoamBTN), c.freeRoamBtn);
        EXPECT_EQ(Menu::on(m.leftRightBTN), c.leftRightBtn);
        EXPECT_EQ(m.freeRoamIMG->activeSelf(), c.freeRoamMark);
        EXPECT_EQ(m.leftRightIMG->activeSelf(), c.leftRightMark);
        EXPECT_FALSE(m.chooseControl->activeSelf());
        EXPECT_FALSE(m.leaderboards->activeSelf());
        // The theme is the only sound of a menu start; hiding the two panels adds none.
        ASSERT_EQ(m.audio.events().size(), 1u);
        EXPECT_EQ(m.audio.events()[0].clip, "MenuTheme");
    }
}

TEST(MenuBTNManager, ChoosingASchemeSavesItAtOnceAndShowsAfterARestart) {
    // Starts from the opposite scheme, so both buttons and both markers have to change on the
    // click.
    Menu m(2);
    ASSERT_TRUE(clickButton(*m.freeRoamBTN));
    EXPECT_EQ(m.saved(keys::ControlNumber), 1);
    EXPECT_FALSE(Menu::on(m.freeRoamBTN));
    EXPECT_TRUE(Menu::on(m.leftRightBTN));
    EXPECT_TRUE(m.freeRoamIMG->activeSelf());
    EXPECT_FALSE(m.leftRightIMG->activeSelf());
    EXPECT_FALSE(clickButton(*m.freeRoamBTN)) << "the chosen scheme's button is not interactable";

    m.w.frames(1);
    // The rebuilt scene starts with everything on and shown, so the states below can only come
    // from the saved 1.
    m.w.loadScene("Menu");
    EXPECT_EQ(m.menu->controlNumber, 1);
    EXPECT_TRUE(m.freeRoamIMG->activeSelf());
    EXPECT_FALSE(m.leftRightIMG->activeSelf());
    EXPECT_TRUE(Menu::on(m.leftRightBTN));
    EXPECT_FALSE(Menu::on(m.freeRoamBTN));

    ASSERT_TRUE(clickButton(*m.leftRightBTN));
    EXPECT_EQ(m.saved(keys::ControlNumber), 2);
    EXPECT_TRUE(Menu::on(m.freeRoamBTN));
    EXPECT_FALSE(Menu::on(m.leftRightBTN));
    EXPECT_FALSE(m.freeRoamIMG->activeSelf());
    EXPECT_TRUE(m.leftRightIMG->activeSelf());
}

TEST(MenuBTNManager, TheControlsButtonIsSettledOnlyWhenTheMenuIsCreated) {
    Menu m;   // no scheme yet
    // Called directly, this saves a scheme, yet the controls button stays off until the reload
    // creates a menu that finds the key.
    m.menu->FreeRoam();
    EXPECT_FALSE(Menu::on(m.controlsBTN));
    EXPECT_FALSE(clickButton(*m.controlsBTN));
    m.w.loadScene("Menu");
    EXPECT_TRUE(Menu::on(m.controlsBTN));
    ASSERT_TRUE(clickButton(*m.controlsBTN));
    EXPECT_TRUE(m.chooseControl->activeSelf());
}

TEST(MenuBTNManager, PanelsOpenAndCloseWithoutSoundsOfTheirOwn) {
    Menu m(1);
    // Drops the theme recorded at the start, so the log can be expected to stay empty until
    // ButtonSound.
    m.audio.clear();
    m.menu->ControllButton();
    EXPECT_TRUE(m.chooseControl->activeSelf());
    m.menu->ControllIMGQuit();
    EXPECT_FALSE(m.chooseControl->activeSelf());
    m.menu->ShowLeaderboards();
    EXPECT_TRUE(m.leaderboards->activeSelf());
    m.menu->ShowLeaderboardsQuit();
    EXPECT_FALSE(m.leaderboards->activeSelf());
    m.menu->FreeRoam();
    m.menu->LeftRight();
    m.menu->PlayButton();
    EXPECT_TRUE(m.audio.events().empty());
    m.menu->ButtonSound();
    EXPECT_EQ(m.audio.plays("Button"), 1);
}

TEST(MenuBTNManager, PlayClearsTheCarriedScoreEvenIfThePlayerBacksOut) {
    Menu m(1);
    // Written after the menu was created, so the later 0 is the work of the play click. The best
    // score is set beside it to show that only the carried score is cleared.
    m.w.store().setInt(keys::TrueScore, 4321);
    m.w.store().setInt(keys::BestScore, 9000);
    m.w.frames(1);
    ASSERT_TRUE(clickButton(*m.playBTN));
    EXPECT_EQ(m.saved(keys::TrueScore), 0);
    EXPECT_EQ(m.audio.plays("Button"), 2) << "the scene's ButtonSound and the transition's own";
    // The click only starts the transition; the frames let it finish before the active scene is
    // checked.
    m.w.frames(25);
    ASSERT_EQ(m.w.activeSceneName(), "ZoneSelect");
    ASSERT_TRUE(clickButton(*m.backBTN));
    m.w.frames(25);
    ASSERT_EQ(m.w.activeSceneName(), "Menu");
    EXPECT_EQ(m.saved(keys::TrueScore), 0);
    EXPECT_EQ(m.saved(keys::BestScore), 9000);
}

TEST(MenuBTNManager, TheMenuRunsAtNormalSpeedAfterAPausedMission) {
    Menu m;
    m.w.registerScene("SceneOne", [](World& world) { world.createEntity("paused mission"); });
    m.w.loadScene("SceneOne");
    m.w.setTimeScale(0);
    m.w.frames(3);
    m.w.loadScene("Menu");
    // Read before any frame runs, so the scale of 0 left by the mission must already be back at 1
    // when the load returns.
    EXPECT_EQ(m.w.timeScale(), 1.0f);
    const double clock = m.w.time();
    m.w.frames(3);
    EXPECT_GT(m.w.time(), clock);
}

}  // namespace
}  // namespace iw::test
