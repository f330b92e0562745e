// A game controller in the real window: a virtual pad plugged into SDL while the game runs starts a
// mission with A, steers with its stick, pauses and resumes with Start, resumes with B (the Esc key's way), drops
// a bomb with A and, pulled out with the stick pushed, leaves the ship still. On the menu the focus
// is drawn around the focused button and follows the d-pad.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_focus.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/bomb.h"
#include "game/player/choose_control.h"
#include "game/services/saved_keys.h"
#include "platform/desktop_app.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

class DesktopGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        test::useSoftwareSdl();
        // The window tests share one display: this window may not have the focus, and SDL drops
        // pad events for a window without it unless told otherwise.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        world = std::make_unique<World>(WorldOptions{5, false});
        world->setStore(SavedStore::inMemory());
        world->store().setInt(keys::ControlNumber, ChooseControl::kLeftRight);
        registerScenes(*world);
        std::string why;
        DesktopOptions options;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no game-controller support";
    }
    void TearDown() override {
        unplug();
        app.reset();
        world.reset();
    }
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "ironwing test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        frames(2);
    }
    void unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(kFrame));
    }
    void press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joystick, b, SDL_PRESSED);
        frames(1);
        SDL_JoystickSetVirtualButton(joystick, b, SDL_RELEASED);
        frames(1);
    }
    void stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(-y * 32767));
    }
    SceneOneManager& manager() { return *world->findObject<SceneOneManager>(); }
    float shipX() { return world->findTagged("Player")->transform.position().x; }
    // Whether the focus frame's gold shows just outside a button's left edge.
    bool framed(const std::string& name) {
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == name) {
                const glm::vec2 edge = b->rect.centre() - glm::vec2(b->rect.width * 0.5f + 2.0f, 0.0f);
                const glm::vec2 at = app->canvasToWindow(edge);
                const Screenshot shot = app->screenshot();
                const glm::u8vec4 p = shot.at(int(at.x), int(at.y));
                return p.x > 220 && p.y > 170 && p.y < 240 && p.z < 110;
            }
        throw std::runtime_error("no button " + name);
    }

    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(DesktopGamepad, APadPluggedInMidRunPlaysAndPullingItOutLetsGo) {
    world->loadScene("SceneOne");
    frames(2);
    plugIn();
    ASSERT_EQ(world->input().padCount(), 1);
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(MissionRunning(*world, manager())) << "A pressed the focused START";

    float from = shipX();
    stick(1, 0);
    frames(10);
    EXPECT_GT(shipX() - from, 0.5f);
    stick(0, 0);
    frames(2);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(manager().pauseIMG->activeInHierarchy()) << "Start pauses as the pause key does";
    EXPECT_EQ(world->timeScale(), 0.0f);
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy()) << "and Start again resumes";
    EXPECT_EQ(world->timeScale(), 1.0f);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(manager().pauseIMG->activeInHierarchy());
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(manager().pauseIMG->activeInHierarchy()) << "B is the Esc key: out of the pause";
    EXPECT_EQ(world->timeScale(), 1.0f);

    Bomb& bomb = *world->findTagged("Player")->get<Bomb>();
    const int stock = bomb.bombCount;
    frames(50);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(bomb.bombCount, stock - 1);

    stick(-1, 0);
    frames(5);
    unplug();
    EXPECT_EQ(world->input().padCount(), 0);
    from = shipX();
    frames(10);
    EXPECT_FLOAT_EQ(shipX(), from) << "a pad pulled out with its stick pushed steers no more";
}

TEST_F(DesktopGamepad, TheFocusIsDrawnAroundTheFocusedButtonAndFollowsTheDpad) {
    world->loadScene("Menu");
    frames(2);
    plugIn();
    EXPECT_TRUE(framed(names::menuPlayButton));
    EXPECT_FALSE(framed("controlsBTN"));
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_FALSE(framed(names::menuPlayButton));
    EXPECT_TRUE(framed("controlsBTN"));
    press(SDL_CONTROLLER_BUTTON_A);
    // The controls panel, left-right chosen: the focus starts on the other scheme's button.
    EXPECT_TRUE(framed("freeRoamBTN"));
    EXPECT_FALSE(framed("controlsBTN")) << "nothing beneath the panel is framed";
}

}  // namespace
}  // namespace iw
