// Sprites in the real window (Xvfb), from the test sprites: zone One opens with the ship's sprite
// where the ship is, the roll's trigger and the bank change the frame drawn, a sprite turns with its
// entity and keeps its nose up, an id without a file draws its fallback shape with one warning, and
// a screen of sprites and shapes goes out in one batch.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "content/kit/widgets.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/saved_keys.h"
#include "platform/desktop_app.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
const glm::ivec3 kOrange{255, 140, 0};   // the test ship
const glm::ivec3 kMagenta{255, 0, 255};  // its first three roll frames
const glm::ivec3 kLime{64, 255, 64};     // its left bank
const glm::ivec3 kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

int countNear(const Screenshot& shot, glm::vec2 centre, int half, glm::ivec3 color, int tolerance = 30) {
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) {
            const glm::ivec3 p(glm::ivec4(shot.at(x, y)));
            n += glm::all(glm::lessThanEqual(glm::abs(p - color), glm::ivec3(tolerance))) ? 1 : 0;
        }
    return n;
}

class SpritesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions options;
        options.audio = false;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
        options.spriteFolders = {std::string(IRONWING_TEST_DATA) + "/sprites"};
        window = std::make_unique<test::WindowedWorld>("sprites", 21, options);
        if (!window->app) GTEST_SKIP() << "no display to open a window on: " << window->why;
        world = window->world.get();
        app = window->app.get();
    }
    void TearDown() override { window.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(kFrame));
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.windowID = app->windowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Pixels of a colour on the ship's hull, below its cockpit.
    int onShip(const Screenshot& shot, glm::ivec3 color) {
        Entity* ship = world->findTagged("Player");
        if (!ship) return -1;
        const auto at = app->worldToWindow(ship->transform.position() + glm::vec3(0.0f, -0.25f, 0.0f));
        return at ? countNear(shot, *at, 8, color) : -1;
    }
    std::unique_ptr<test::WindowedWorld> window;
    World* world = nullptr;
    DesktopApp* app = nullptr;
};

// A scene's main camera, ten units back.
void mainCamera(World& w) {
    Entity& camera = w.createEntity("camera");
    camera.setTag("MainCamera");
    camera.transform.setPosition({0, 0, -10});
    camera.add<Camera>();
}

TEST_F(SpritesWindow, ZoneOneOpensWithTheShipSpriteAndTheRollAndBankChangeItsFrame) {
    world->store().setInt(keys::ControlNumber, 2);   // left-right: the keys steer and bank the ship
    world->loadScene("SceneOne");
    frames(1);
    // The ship's model names its sprite, as content does; the wings and cockpit keep their shapes.
    Entity* model = world->findTagged("Player")->findChild("model");
    ASSERT_NE(model, nullptr);
    model->get<Visual>()->sprite = "ship";
    for (Button* b : world->findObjects<Button>())
        if (b->entity().name() == names::startButton) test::clickThroughSdl(*app, b->rect.centre());
    frames(45);
    ASSERT_FALSE(world->findObject<SceneOneManager>()->playStartIMG->activeInHierarchy());

    Screenshot shot = app->screenshot();
    EXPECT_GE(onShip(shot, kOrange), 150) << "the ship's sprite where the ship is";
    EXPECT_EQ(onShip(shot, kMagenta), 0);

    // A double tap of D rolls: the roll's frames show (the first three have files of their own).
    key(SDLK_d, true);
    key(SDLK_d, false);
    frames(2);
    key(SDLK_d, true);
    key(SDLK_d, false);
    frames(1);
    shot = app->screenshot();
    EXPECT_GE(onShip(shot, kMagenta), 150) << "the roll's first frame";
    // The last three frames have no files: the ship's own sprite stands in for them.
    frames(10);
    EXPECT_GE(onShip(app->screenshot(), kOrange), 150);
    frames(10);
    EXPECT_GE(onShip(app->screenshot(), kOrange), 150);

    // Held left, the ship banks and shows its left bank frame; right has no file and shows the ship.
    key(SDLK_a, true);
    frames(4);
    EXPECT_GE(onShip(app->screenshot(), kLime), 150) << "the left bank frame";
    key(SDLK_a, false);
    frames(2);
    EXPECT_GE(onShip(app->screenshot(), kOrange), 150) << "level again";
    // Each frame without a file is named once, however often it was drawn. (The zone's other ids
    // have no file in the test folder; only the frames matter here.)
    std::vector<std::string> warnings;
    for (const LogLine& line : world->log().lines())
        if (line.level == LogLevel::Warning && line.text.starts_with("animation frame")) warnings.push_back(line.text);
    std::vector<std::string> want;
    for (int i = 4; i <= 6; ++i)
        want.push_back("animation frame \"ship-roll_" + std::to_string(i) +
                       "\" has no file in the sprite folders: drawing \"ship\" instead");
    EXPECT_EQ(warnings, want);
}

// A scene of its own: a camera, the test sprites and shapes.
void spriteScene(World& w) {
    mainCamera(w);
    // Upside down: its red top half shows below the centre.
    Entity& marker = w.createEntity("marker");
    marker.transform.setPosition({0, 2.5f, 0});
    marker.transform.setRotation(euler(0, 0, 180));
    kit::look(marker, Visual::Shape::Box, {0, 1, 0, 1}, glm::vec2(1.5f), 0).sprite = "marker";
    // No such file: its white disc is drawn instead.
    Entity& missing = w.createEntity("missing");
    missing.transform.setPosition({0, -2.0f, 0});
    kit::look(missing, Visual::Shape::Circle, {1, 1, 1, 1}, glm::vec2(1.5f), 0).sprite = "no_such_sprite";
    // A UI image as a sprite, tinted as a UI image is.
    Entity& icon = w.createEntity("icon");
    Image& image = icon.add<Image>();
    image.rect.anchor = {0.5f, 0.1f};
    image.rect.width = image.rect.height = 200.0f;
    image.sprite = "marker";
}

TEST_F(SpritesWindow, ASpriteTurnsWithItsEntityAndAMissingOneDrawsItsFallbackWithOneWarning) {
    world->registerScene("Sprites", spriteScene);
    world->loadScene("Sprites");
    frames(5);
    const Screenshot shot = app->screenshot();
    auto at = [&](glm::vec2 p) { return *app->worldToWindow(glm::vec3(p, 0.0f)); };
    EXPECT_GE(countNear(shot, at({0, 2.5f - 0.35f}), 10, kRed), 400) << "the top half, turned down";
    EXPECT_GE(countNear(shot, at({0, 2.5f + 0.35f}), 10, kBlue), 400);
    EXPECT_EQ(countNear(shot, at({0, 2.5f}), 30, {0, 255, 0}), 0) << "its fallback colour is not drawn";

    EXPECT_GE(countNear(shot, at({0, -2.0f}), 10, kWhite), 400) << "the fallback disc";
    int warnings = 0;
    for (const LogLine& line : world->log().lines())
        warnings += line.level == LogLevel::Warning && line.text.find("no_such_sprite") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    const glm::vec2 icon = app->canvasToWindow({540, 192});
    EXPECT_GE(countNear(shot, icon + glm::vec2(0, -25), 10, kRed), 400) << "the UI image's top";
    EXPECT_GE(countNear(shot, icon + glm::vec2(0, 25), 10, kBlue), 400);
}

TEST_F(SpritesWindow, AScreenOfSpritesAndShapesGoesOutInOneBatch) {
    world->registerScene("Crowd", [](World& w) {
        mainCamera(w);
        for (int i = 0; i < 600; ++i) {
            Entity& e = w.createEntity("thing");
            e.transform.setPosition({float(i % 20) * 0.25f - 2.5f, float(i / 20) * 0.3f - 4.5f, 0});
            e.transform.setRotation(euler(0, 0, float(i * 7)));
            Visual& v = e.add<Visual>();
            v.layer = i % 3;
            v.size = glm::vec2(0.2f);
            v.shape = i % 4 == 0 ? Visual::Shape::Circle : Visual::Shape::Triangle;
            if (i % 2) v.sprite = i % 3 ? "shot_test" : "enemy_test";
        }
    });
    world->loadScene("Crowd");
    frames(2);
    EXPECT_EQ(app->lastDrawCalls(), 1);
}

}  // namespace
}  // namespace iw
