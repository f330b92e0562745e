// A gamepad through the scripted input feed, headless, in the real scenes: the left stick and the
// d-pad steer under either control scheme, A drops a bomb over the running fight and presses the
// focused button over a panel, Start pauses and resumes as the pause key does and B goes back as
// Esc does, pads come and go mid-run, and a pad alone walks the menus into a
// mission and flies zone One for a while.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "engine/headless/headless_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/bomb.h"
#include "game/player/health_manager.h"
#include "game/player/choose_control.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"
#include "tests/support/screen_fixture.h"

namespace iw {
namespace {

using Type = InputEvent::Type;

InputEvent padEvent(Type type, int pad, PadButton b = PadButton::A, glm::vec2 stick = {}) {
    InputEvent e{type};
    e.pad = pad;
    e.button = b;
    e.stick = stick;
    return e;
}

class Gamepad : public test::ScreenTest {
protected:
    HeadlessRunner runner{world, kFrame};

    // Plays `count` frames; the script's frames count from the next one (1).
    void play(long long count, std::vector<ScriptedInput> script = {}) {
        for (ScriptedInput& s : script) s.frame += world.frameCount();
        runner.run(count, script);
    }
    // A press and release of a pad button, a frame apart, and a frame after.
    void press(PadButton b, int pad = 1) {
        play(2, {{1, padEvent(Type::PadButtonDown, pad, b)}, {2, padEvent(Type::PadButtonUp, pad, b)}});
    }
    std::string focused() {
        Button* b = UiFocus::of(world).focused();
        return b ? b->entity().name() : "none";
    }
    SceneOneManager& manager() { return *world.findObject<SceneOneManager>(); }
    Entity& ship() { return *world.findTagged("Player"); }
    glm::vec2 at() { return glm::vec2(ship().transform.position()); }
    // Zone One under way under a scheme, started with pad A on the start panel.
    void flyZoneOne(int scheme) {
        world.store().setInt(keys::ControlNumber, scheme);
        world.loadScene("SceneOne");
        play(2, {{1, padEvent(Type::PadAdded, 1)}});
        EXPECT_EQ(focused(), names::startButton);
        press(PadButton::A);
        ASSERT_TRUE(MissionRunning(world, manager()));
    }
};

TEST_F(Gamepad, TheStickAndTheDpadSteerUnderEitherScheme) {
    struct Case {
        const char* what;
        int scheme;
        std::vector<ScriptedInput> input;   // held from the first frame for half a second
        glm::vec2 direction;                // where the ship goes (0: nowhere on that axis)
    };
    const auto stick = [](glm::vec2 v) { return std::vector<ScriptedInput>{{1, padEvent(Type::PadStick, 1, PadButton::A, v)}}; };
    const auto dpad = [](PadButton b) { return std::vector<ScriptedInput>{{1, padEvent(Type::PadButtonDown, 1, b)}}; };
    const std::vector<Case> cases{
        {"free roam, stick right", ChooseControl::kFreeRoam, stick({1, 0}), {1, 0}},
        {"free roam, stick up and left", ChooseControl::kFreeRoam, stick({-0.7f, 0.7f}), {-1, 1}},
        {"free roam, d-pad down", ChooseControl::kFreeRoam, dpad(PadButton::DpadDown), {0, -1}},
        {"free roam, a drifting stick", ChooseControl::kFreeRoam, stick({0.15f, -0.1f}), {0, 0}},
        {"left-right, stick right", ChooseControl::kLeftRight, stick({1, 0}), {1, 0}},
        {"left-right, stick up: its x only", ChooseControl::kLeftRight, stick({0.1f, 1}), {0, 0}},
        {"left-right, d-pad left", ChooseControl::kLeftRight, dpad(PadButton::DpadLeft), {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        flyZoneOne(c.scheme);
        const glm::vec2 from = at();
        play(15, c.input);
        const glm::vec2 moved = at() - from;
        for (int axis = 0; axis < 2; ++axis) {
            if (c.direction[axis] == 0)
                EXPECT_NEAR(moved[axis], 0.0f, 1e-4f) << "axis " << axis;
            else
                EXPECT_GT(moved[axis] * c.direction[axis], 0.6f) << "axis " << axis;
        }
    }
}

TEST_F(Gamepad, ABombsOverTheFightAndPressesTheFocusedButtonOverAPanel) {
    flyZoneOne(ChooseControl::kLeftRight);
    Bomb& bomb = *ship().get<Bomb>();
    const int stock = bomb.bombCount;
    play(60);   // past the first cool-down
    press(PadButton::A);
    EXPECT_EQ(bomb.bombCount, stock - 1);
    press(PadButton::A);
    EXPECT_EQ(bomb.bombCount, stock - 1) << "the cool-down holds the pad as it holds the key";
    play(60);
    manager().IsPaused();
    play(1);
    ASSERT_EQ(focused(), "resumeBTN");
    press(PadButton::A);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy()) << "A pressed RESUME";
    EXPECT_EQ(bomb.bombCount, stock - 1) << "and dropped no bomb";
    press(PadButton::A);
    EXPECT_EQ(bomb.bombCount, stock - 2);
}

TEST_F(Gamepad, StartPausesAndResumesAsThePauseKeyAndBGoesBackAsEsc) {
    // The pause key bound elsewhere: Start still pauses, as it is the pad's own pause button.
    KeyBindings bindings;
    bindings.rebind(BoundAction::Pause, Key::P);
    bindings.save(world.store());
    world.loadScene("SceneOne");
    play(2, {{1, padEvent(Type::PadAdded, 1)}});
    press(PadButton::Start);
    EXPECT_TRUE(manager().playStartIMG->activeInHierarchy()) << "no pause before the mission runs";
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy());
    press(PadButton::A);
    ASSERT_TRUE(MissionRunning(world, manager()));

    Bomb& bomb = *ship().get<Bomb>();
    const int stock = bomb.bombCount;
    play(60);   // past the first cool-down
    press(PadButton::Start);
    ASSERT_TRUE(manager().pauseIMG->activeInHierarchy());
    EXPECT_EQ(world.timeScale(), 0.0f);
    press(PadButton::Start);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy()) << "Start again is RESUME";
    EXPECT_EQ(world.timeScale(), 1.0f);
    press(PadButton::Start);
    ASSERT_TRUE(manager().pauseIMG->activeInHierarchy());
    press(PadButton::B);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy()) << "B is the way back: RESUME";
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(bomb.bombCount, stock) << "none of it dropped a bomb";
    press(PadButton::B);
    EXPECT_TRUE(manager().pauseIMG->activeInHierarchy()) << "in flight B pauses, as Esc does";
    press(PadButton::B);
    ASSERT_EQ(world.timeScale(), 1.0f);

    // On the front end B goes back and Start does nothing.
    world.loadScene(names::zoneSelectScene);
    play(2);
    press(PadButton::Start);
    EXPECT_EQ(world.activeSceneName(), names::zoneSelectScene);
    press(PadButton::B);
    EXPECT_TRUE(arrivesAt("Menu"));
}

TEST_F(Gamepad, PadsPluggedInAndPulledOutMidRun) {
    flyZoneOne(ChooseControl::kFreeRoam);
    glm::vec2 from = at();
    play(10, {{1, padEvent(Type::PadStick, 1, PadButton::A, {1, 0})}});
    EXPECT_GT(at().x - from.x, 0.5f);
    // Pulled out with the stick pushed: the ship stops, and pad A (held) lets go.
    play(1, {{1, padEvent(Type::PadButtonDown, 1, PadButton::DpadUp)}, {1, padEvent(Type::PadRemoved, 1)}});
    from = at();
    play(10);
    EXPECT_EQ(at(), from);
    EXPECT_EQ(world.input().padCount(), 0);
    EXPECT_FALSE(world.input().padButton(PadButton::DpadUp));
    // Two new pads: the one whose stick is pushed drives, the one at rest takes nothing from it.
    play(10, {{1, padEvent(Type::PadAdded, 2)},
              {1, padEvent(Type::PadAdded, 3)},
              {2, padEvent(Type::PadStick, 3, PadButton::A, {-1, 0})},
              {2, padEvent(Type::PadStick, 2, PadButton::A, {0.05f, 0})}});
    EXPECT_LT(at().x - from.x, -0.5f);
    EXPECT_EQ(world.input().padCount(), 2);
}

TEST_F(Gamepad, APadAloneWalksTheMenusIntoTheTraining) {
    world.loadScene("Menu");
    play(2, {{1, padEvent(Type::PadAdded, 1)}});
    ASSERT_EQ(focused(), names::menuPlayButton);
    press(PadButton::A);
    ASSERT_TRUE(arrivesAt(names::zoneSelectScene));
    play(1);
    ASSERT_EQ(focused(), "zoneZeroBTN");
    press(PadButton::A);
    // Training chosen, its button rests: the focus passes to PLAY, the nearest button still open.
    ASSERT_EQ(focused(), names::zonePlayButton);
    press(PadButton::A);
    ASSERT_TRUE(arrivesAt("SceneZeroIntro"));
    play(1);
    ASSERT_EQ(focused(), names::briefingContinueButton);
    press(PadButton::A);
    ASSERT_TRUE(arrivesAt("SceneZero"));
    play(2);
    EXPECT_NE(focused(), "none") << "the training's first panel is walked by the pad as well";
}

TEST_F(Gamepad, APadFliesZoneOneForAWhileAndDropsItsBombs) {
    flyZoneOne(ChooseControl::kFreeRoam);
    Bomb& bomb = *ship().get<Bomb>();
    HealthManager& health = *ship().get<HealthManager>();
    const int stock = bomb.bombCount;
    // Forty seconds of sweeping from side to side at the start height, a bomb every eight.
    std::vector<ScriptedInput> script;
    constexpr int kFrames = 1200;
    for (int f = 1; f <= kFrames; f += 3) {
        const float t = float(f) * kFrame;
        const glm::vec2 stick(std::sin(t * 0.8f), 0.0f);
        script.push_back({f, padEvent(Type::PadStick, 1, PadButton::A, stick)});
    }
    for (int f = 240; f <= kFrames; f += 240) {
        script.push_back({f, padEvent(Type::PadButtonDown, 1, PadButton::A)});
        script.push_back({f + 1, padEvent(Type::PadButtonUp, 1, PadButton::A)});
    }
    Entity& flyer = ship();
    float left = at().x, right = at().x;
    for (int f = 0; f < kFrames && !health.playerDead; f += 30) {
        std::vector<ScriptedInput> part;
        for (const ScriptedInput& s : script)
            if (s.frame > f && s.frame <= f + 30) part.push_back({s.frame - f, s.event});
        play(30, part);
        left = std::min(left, flyer.transform.position().x);
        right = std::max(right, flyer.transform.position().x);
    }
    EXPECT_FALSE(health.playerDead);
    EXPECT_GT(health.currentHealth, 0);
    EXPECT_LT(left, -1.5f);
    EXPECT_GT(right, 1.5f);
    EXPECT_LT(bomb.bombCount, stock) << "the pad's bombs went off";
    EXPECT_TRUE(MissionRunning(world, manager()));
}

}  // namespace
}  // namespace iw
