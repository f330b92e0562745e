// The real window: start is clicked through SDL's own event queue, three seconds are played, and
// the picture read back from the renderer shows the ship and the heart row where they belong. The
// pictures also show stacked panels that hide what lies beneath, a grey disabled button and an
// ellipse; a held on-screen arrow lets go when the mouse is released elsewhere.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/render/camera.h"
#include "engine/render/visual.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/mission/scene_one_manager.h"
#include "game/player/new_player_movement.h"
#include "game/services/saved_keys.h"
#include "game/services/audio_manager.h"
#include "platform/desktop_app.h"
#include "platform/sdl_audio.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Whether a pixel is within `tolerance` of a colour on every channel.
bool near(glm::u8vec4 pixel, glm::vec3 color, int tolerance = 40) {
    const glm::ivec3 want(color * 255.0f + 0.5f);
    return std::abs(int(pixel.x) - want.x) <= tolerance && std::abs(int(pixel.y) - want.y) <= tolerance &&
           std::abs(int(pixel.z) - want.z) <= tolerance;
}

// Pixels of a colour in a square around a window point.
int countNear(const Screenshot& shot, glm::vec2 centre, int half, glm::vec3 color) {
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) n += near(shot.at(x, y), color) ? 1 : 0;
    return n;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // No sound card is needed: SDL's dummy driver still runs the whole mixer path.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // SDL's own software renderer: the same pixels on every machine, no GPU driver loaded.
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        save = std::filesystem::temp_directory_path() / ("ironwing-desktop-" + std::to_string(::getpid()) + ".db");
        world = std::make_unique<World>(WorldOptions{11, false});
        world->setStore(SavedStore::open(save, world->log()));
        registerScenes(*world);
        DesktopOptions options;
        options.width = 540;
        options.height = 960;
        options.pauseWhenInactive = false;   // other tests' windows on the display take the focus
        std::string why;
        app = DesktopApp::open(*world, options, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
        world->loadScene("SceneOne");
        app->frame(kFrame);
    }
    void TearDown() override {
        app.reset();
        world.reset();
        std::error_code ec;
        std::filesystem::remove(save, ec);
    }

    // A left click at a reference-canvas point, as SDL delivers it from the window system.
    void click(glm::vec2 canvasPoint) {
        mouse(SDL_MOUSEBUTTONDOWN, canvasPoint);
        mouse(SDL_MOUSEBUTTONUP, canvasPoint);
    }
    // A press, a slide and a release at separate moments, as a held finger makes them.
    void mouse(Uint32 type, glm::vec2 canvasPoint) {
        const glm::vec2 at = app->canvasToWindow(canvasPoint);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = int(at.x);
            e.motion.y = int(at.y);
            e.motion.windowID = app->windowId();
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = int(at.x);
            e.button.y = int(at.y);
            e.button.windowID = app->windowId();
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Whether two pictures agree inside a rectangle of canvas points.
    bool sameInside(const Screenshot& a, const Screenshot& b, glm::vec2 canvasLo, glm::vec2 canvasHi) {
        const glm::vec2 p = app->canvasToWindow(canvasLo), q = app->canvasToWindow(canvasHi);
        for (int y = int(std::min(p.y, q.y)); y <= int(std::max(p.y, q.y)); ++y)
            for (int x = int(std::min(p.x, q.x)); x <= int(std::max(p.x, q.x)); ++x)
                if (a.at(x, y) != b.at(x, y)) return false;
        return true;
    }
    void key(SDL_Keycode k) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.windowID = app->windowId();
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
    Button& buttonNamed(const std::string& name) {
        for (Button* b : world->findObjects<Button>())
            if (b->entity().name() == name) return *b;
        throw std::runtime_error("no button " + name);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(kFrame));
    }
    // Pixels of the ship's colour around its hull, just below its wings; -1 without a ship on screen.
    int shipHullPixels(const Screenshot& shot) {
        Entity* ship = world->findTagged("Player");
        if (!ship) return -1;
        const auto hull = app->worldToWindow(ship->transform.position() + glm::vec3(0.0f, -0.34f, 0.0f));
        return hull ? countNear(shot, *hull, 3, {0.25f, 0.85f, 1.0f}) : -1;
    }

    std::filesystem::path save;
    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(DesktopWindow, StartClickedThroughSdlThenTheShipAndHeartsAreOnScreen) {
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->playStartIMG->activeInHierarchy());
    click(buttonNamed(names::startButton).rect.centre());
    frames(90);   // three seconds
    EXPECT_FALSE(manager->playStartIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 1.0f);

    const Screenshot shot = app->screenshot();
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // The ship's hull, just below its wings, in the ship's colour.
    EXPECT_GE(shipHullPixels(shot), 20);

    // Three full hearts and two empty ones, left to right along the top.
    for (int i = 0; i < 5; ++i) {
        Entity* heart = nullptr;
        for (Image* img : world->findObjects<Image>())
            if (img->entity().name() == names::heartPrefix + std::to_string(i)) heart = &img->entity();
        ASSERT_NE(heart, nullptr);
        const glm::vec2 at = app->canvasToWindow(heart->get<Image>()->rect.centre());
        const glm::vec3 color = i < 3 ? glm::vec3(240, 32, 60) / 255.0f : glm::vec3(58, 44, 60) / 255.0f;
        EXPECT_GE(countNear(shot, at, 3, color), 40) << "heart " << i;
        // The icon's shine on its upper left lobe: the art, not a flat heart.
        const glm::vec3 shine = i < 3 ? glm::vec3(255, 208, 218) / 255.0f : glm::vec3(90, 74, 92) / 255.0f;
        EXPECT_GE(countNear(shot, app->canvasToWindow(heart->get<Image>()->rect.centre() + glm::vec2(-18.5f, 18.5f)), 1,
                            shine),
                  4)
            << "heart " << i;
    }
    // And the start panel's dimming is gone from the battlefield: not every pixel is dark.
    EXPECT_FALSE(near(shot.at(270, 480), {0.04f, 0.05f, 0.12f}, 8));
}

TEST_F(DesktopWindow, EscapePausesAndResumesThroughTheMissionManager) {
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_NE(manager, nullptr);
    // Behind the start panel Escape does nothing.
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(manager->pauseIMG->activeInHierarchy());
    click(buttonNamed(names::startButton).rect.centre());
    frames(3);
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_TRUE(manager->pauseIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 0.0f);
    key(SDLK_ESCAPE);
    frames(1);
    EXPECT_FALSE(manager->pauseIMG->activeInHierarchy());
    EXPECT_EQ(world->timeScale(), 1.0f);
}

TEST_F(DesktopWindow, TheMissionMusicSoundsThroughTheMixer) {
    auto* mixer = dynamic_cast<SdlAudio*>(world->service<AudioBackend>());
    if (!mixer) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    click(buttonNamed(names::startButton).rect.centre());
    frames(2);
    Entity* registry = world->findTagged("SceneManager");
    ASSERT_NE(registry, nullptr);
    bool themePlaying = false;
    for (AudioSource* source : registry->getAllInChildren<AudioSource>())
        if (source->clipName() == "Theme") themePlaying = source->isPlaying();
    EXPECT_TRUE(themePlaying);
    EXPECT_GE(mixer->sounding(), 1);
}

TEST_F(DesktopWindow, APanelBeneathTheTopPanelIsNotDrawnThroughIt) {
    // The first defeat panel waits beneath the start panel: its continue offer is wider than START,
    // so any of it drawn through would show at START's sides.
    auto* manager = world->findObject<SceneOneManager>();
    ASSERT_TRUE(manager->playerDefeatIMG->activeInHierarchy());
    const Screenshot stacked = app->screenshot();
    manager->playerDefeatIMG->setActive(false);
    const Screenshot alone = app->screenshot();
    EXPECT_TRUE(sameInside(stacked, alone, {200, 780}, {880, 1420})) << "the defeat panel shows under START";

    // The menu's controls panel over the title: the title is not drawn through it.
    world->store().setInt(keys::ControlNumber, 1);
    world->loadScene("Menu");
    frames(2);
    click(buttonNamed("controlsBTN").rect.centre());
    frames(2);
    ASSERT_TRUE(world->findObject<MenuBTNManager>()->chooseControlIMG->activeInHierarchy());
    const Screenshot over = app->screenshot();
    for (Text* t : world->findObjects<Text>())
        if (t->entity().name() == "title") t->entity().setActive(false);
    const Screenshot withoutTitle = app->screenshot();
    EXPECT_TRUE(sameInside(over, withoutTitle, {40, 1300}, {1040, 1500})) << "the menu title shows through";
}

// The bomb button is its icon: orange round a dark core; the cool-down dial darkens the part of it
// still cooling, clockwise from twelve o'clock.
TEST_F(DesktopWindow, TheBombButtonShowsItsIconUnderTheCoolDownDial) {
    click(buttonNamed(names::startButton).rect.centre());
    frames(3);
    Image* dial = nullptr;
    for (Image* img : world->findObjects<Image>())
        if (img->entity().name() == "bombCooldown") dial = img;
    ASSERT_NE(dial, nullptr);
    const glm::vec2 c = buttonNamed("bombBTN").rect.centre();
    const glm::vec3 orange = glm::vec3(255, 138, 32) / 255.0f;
    const glm::vec3 core = glm::vec3(42, 36, 48) / 255.0f;
    auto pixelsAt = [&](const Screenshot& shot, glm::vec2 offset, glm::vec3 color) {
        return countNear(shot, app->canvasToWindow(c + offset), 2, color);
    };
    const glm::vec2 left(-59.5f, 0.0f), right(51.0f, 8.5f), middle(-5.0f, -10.0f);

    // The screenshot draws the world as it stands: the dial's fill is set here, not by the bomb.
    dial->setFillAmount(0.0f);   // ready
    const Screenshot ready = app->screenshot();
    EXPECT_GE(pixelsAt(ready, left, orange), 20);
    EXPECT_GE(pixelsAt(ready, right, orange), 20);
    EXPECT_GE(pixelsAt(ready, middle, core), 20);

    dial->setFillAmount(0.5f);   // half cooled: the right half still dark
    const Screenshot cooling = app->screenshot();
    EXPECT_GE(pixelsAt(cooling, left, orange), 20);
    EXPECT_EQ(pixelsAt(cooling, right, orange), 0);
    EXPECT_GE(pixelsAt(cooling, right, orange * 0.45f), 20) << "the orange beneath the dial's shade";
}

TEST_F(DesktopWindow, ADisabledButtonIsDrawnGrey) {
    // No ad service here: the start panel's ad offer stays disabled.
    Button& offer = buttonNamed(names::startAdButton);
    ASSERT_FALSE(offer.interactable);
    const Screenshot shot = app->screenshot();
    const glm::u8vec4 p = shot.at(int(app->canvasToWindow(offer.rect.centre() - glm::vec2(290, 0)).x),
                                  int(app->canvasToWindow(offer.rect.centre()).y));
    EXPECT_LE(std::abs(int(p.x) - int(p.z)), 12) << "not grey: " << int(p.x) << "," << int(p.y) << "," << int(p.z);
    EXPECT_LE(std::abs(int(p.x) - int(p.y)), 12);
    EXPECT_GE(int(p.x), 50) << "grey, not the panel behind";
}

TEST_F(DesktopWindow, AnEllipseIsDrawnAsAnEllipse) {
    world->registerScene("EllipseTest", [](World& w) {
        Entity& camera = w.createEntity("camera");
        camera.setTag("MainCamera");
        camera.transform.setPosition({0, 0, -10});
        camera.add<Camera>();
        Visual& v = w.createEntity("zeppelin").add<Visual>();
        v.shape = Visual::Shape::Circle;
        v.size = {2.0f, 0.8f};
        v.color = {1, 1, 1, 1};
    });
    world->loadScene("EllipseTest");
    frames(1);
    const Screenshot shot = app->screenshot();
    auto white = [&](glm::vec2 worldPoint) {
        const glm::vec2 at = *app->worldToWindow(glm::vec3(worldPoint, 0.0f));
        return near(shot.at(int(at.x), int(at.y)), {1, 1, 1}, 10);
    };
    for (glm::vec2 inside : {glm::vec2(0.9f, 0), glm::vec2(-0.9f, 0), glm::vec2(0, 0.33f), glm::vec2(0, -0.33f)})
        EXPECT_TRUE(white(inside)) << inside.x << "," << inside.y;
    // A disc as wide would reach these.
    for (glm::vec2 outside : {glm::vec2(0, 0.5f), glm::vec2(0, -0.5f), glm::vec2(0.7f, 0.35f)})
        EXPECT_FALSE(white(outside)) << outside.x << "," << outside.y;
}

TEST_F(DesktopWindow, AHeldLeftArrowLetsGoWhenTheMouseIsReleasedElsewhere) {
    world->store().setInt(keys::ControlNumber, 2);
    world->loadScene("SceneOne");
    frames(1);
    click(buttonNamed(names::startButton).rect.centre());
    frames(3);
    Entity& ship = *world->findTagged("Player");
    const float before = ship.transform.position().x;
    Button& left = buttonNamed("leftArrow");
    Entity& arrowShown = *left.entity().child(0);
    mouse(SDL_MOUSEBUTTONDOWN, left.rect.centre());
    frames(8);
    const float held = ship.transform.position().x;
    EXPECT_LT(held, before - 0.3f);
    EXPECT_FALSE(arrowShown.activeSelf());
    mouse(SDL_MOUSEMOTION, {540, 960});
    mouse(SDL_MOUSEBUTTONUP, {540, 960});
    frames(8);
    EXPECT_FLOAT_EQ(ship.transform.position().x, held);
    EXPECT_TRUE(arrowShown.activeSelf());
    EXPECT_FALSE(ship.get<NewPlayerMovement>()->moveLeftTrue);
}

// Zone Four's first seconds through the real window: the desert draws, in its own warm sand, and
// differs from zone One's farmland over most of the picture.
TEST_F(DesktopWindow, ZoneFourDrawsItsDesertAndLooksApartFromZoneOne) {
    auto firstSeconds = [&]() -> Screenshot {
        click(buttonNamed(names::startButton).rect.centre());
        frames(60);
        return app->screenshot();
    };
    const Screenshot one = firstSeconds();
    world->loadScene("SceneFour");
    frames(1);
    ASSERT_EQ(world->activeSceneName(), "SceneFour");
    const Screenshot four = firstSeconds();
    ASSERT_EQ(four.width, one.width);
    ASSERT_EQ(four.height, one.height);

    // Every eighth pixel: sand is warm (red well over blue, green between), farmland is not.
    int sampled = 0, warm = 0, differs = 0, warmInOne = 0;
    for (int y = 0; y < four.height; y += 8)
        for (int x = 0; x < four.width; x += 8) {
            const glm::ivec4 a(one.at(x, y)), b(four.at(x, y));
            auto isWarm = [](glm::ivec4 p) { return p.x > p.z + 40 && p.x >= p.y && p.y > p.z; };
            ++sampled;
            warm += isWarm(b) ? 1 : 0;
            warmInOne += isWarm(a) ? 1 : 0;
            differs += std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) > 60 ? 1 : 0;
        }
    EXPECT_GT(warm, sampled * 6 / 10) << warm << " of " << sampled;
    EXPECT_LT(warmInOne, sampled / 10) << warmInOne << " of " << sampled;
    EXPECT_GT(differs, sampled * 6 / 10) << differs << " of " << sampled;

    // And the ship flies over it in its own colour.
    EXPECT_GE(shipHullPixels(four), 20);
}

// Share of the battlefield's pixels (the heart row and the bomb button's strip left out) that pass `is`.
double share(const Screenshot& shot, const std::function<bool(glm::u8vec4)>& is) {
    int n = 0, all = 0;
    for (int y = shot.height / 10; y < shot.height * 8 / 10; y += 2)
        for (int x = 0; x < shot.width; x += 2, ++all) n += is(shot.at(x, y)) ? 1 : 0;
    return double(n) / double(all);
}

TEST_F(DesktopWindow, ZoneSixOpensOnTheCitadelNotOnZoneOnesFarmland) {
    auto firstSeconds = [&](const std::string& scene) {
        world->loadScene(scene);
        frames(1);
        click(buttonNamed(names::startButton).rect.centre());
        frames(60);
        return app->screenshot();
    };
    const Screenshot one = firstSeconds("SceneOne");
    const Screenshot six = firstSeconds("SceneSix");
    ASSERT_EQ(world->activeSceneName(), "SceneSix");
    const auto green = [](glm::u8vec4 p) { return p.y > p.x + 12 && p.y > p.z + 8; };
    const auto steel = [](glm::u8vec4 p) {
        return std::abs(int(p.x) - int(p.y)) <= 10 && std::abs(int(p.y) - int(p.z)) <= 12 && p.x >= 20 && p.x <= 90;
    };
    const auto alertRed = [](glm::u8vec4 p) { return p.x >= 110 && p.x > 3 * int(p.y) && p.x > 3 * int(p.z); };
    // Zone One opens over green farmland; zone Six over grey steel decks with red hazard stripes.
    EXPECT_GT(share(one, green), 0.5);
    EXPECT_LT(share(six, green), 0.02);
    EXPECT_GT(share(six, steel), 0.6);
    EXPECT_GT(share(six, alertRed), 0.01);
    EXPECT_LT(share(one, alertRed), 0.005);
}

}  // namespace
}  // namespace iw
