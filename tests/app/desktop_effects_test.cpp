// The effects in the real window, zone One played by the autoplay bot: an enemy the ship's shots
// hit is drawn white for as long as its flash lasts and in its own colours after, and an enemy's
// explosion puts its particles on screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/visual.h"
#include "engine/store/saved_store.h"
#include "platform/desktop_app.h"
#include "tests/support/sdl_window.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

bool white(glm::u8vec4 p) { return p.x >= 235 && p.y >= 235 && p.z >= 235; }
// The explosion's fire and flash: bright, red-to-yellow, little blue.
bool fiery(glm::u8vec4 p) { return p.x >= 200 && p.z <= 170 && p.x > p.z + 60; }

template <class Pred>
int countAround(const Screenshot& shot, glm::vec2 centre, int half, Pred pred) {
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
        for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x) n += pred(shot.at(x, y)) ? 1 : 0;
    return n;
}

class DesktopEffects : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<World>(WorldOptions{5, false});
        world->setStore(SavedStore::inMemory());
        registerScenes(*world);
        std::string why;
        app = test::openTestWindow(*world, why);
        if (!app) GTEST_SKIP() << "no display to open a window on: " << why;
        bot = std::make_unique<AutoplayBot>(*world);
        world->loadScene("SceneOne");
    }
    void TearDown() override {
        app.reset();
        bot.reset();
        world.reset();
    }
    // One frame as the bot plays it, through the window.
    void frame() {
        bot->beforeFrame(++frames);
        ASSERT_TRUE(app->frame(kFrame));
    }
    // The largest drawing of an enemy that a hit has just turned white and that is still in play.
    Visual* flashingEnemy() {
        Visual* best = nullptr;
        for (Visual* v : world->findObjects<Visual>()) {
            if (!v->flashing(world->time()) || v->shape == Visual::Shape::Sprite) continue;
            if (v->entity().destroyPending() || std::min(v->size.x, v->size.y) < 0.3f) continue;
            if (!best || v->size.x * v->size.y > best->size.x * best->size.y) best = v;
        }
        return best;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<DesktopApp> app;
    std::unique_ptr<AutoplayBot> bot;
    long long frames = 0;
};

TEST_F(DesktopEffects, AHitEnemyIsDrawnWhiteOnlyWhileItsFlashLasts) {
    Visual* hit = nullptr;
    while (!hit && frames < 30 * 60) {
        frame();
        hit = flashingEnemy();
    }
    ASSERT_NE(hit, nullptr) << "no enemy was hit in a minute of play";
    const Handle<Visual> target(hit);
    const auto centre = [&] { return *app->worldToWindow(target->entity().transform.position()); };
    const Screenshot flashed = app->screenshot();
    EXPECT_GE(countAround(flashed, centre(), 3, white), 30) << "of 49 pixels at the enemy's centre";

    // A flash is over in two frames at 30 fps; the ship may land another hit meanwhile, so wait for
    // a frame in which this enemy is not flashing.
    bool checked = false;
    for (int i = 0; i < 30 && target && !checked; ++i) {
        frame();
        if (!target || target->entity().destroyPending() || target->flashing(world->time())) continue;
        EXPECT_LE(countAround(app->screenshot(), centre(), 3, white), 10) << "back in its own colours";
        checked = true;
    }
    if (!checked) GTEST_SKIP() << "the enemy went before its flash was over";
}

TEST_F(DesktopEffects, AnEnemysExplosionPutsItsParticlesOnScreen) {
    ParticleEmitter* blast = nullptr;
    while (!blast && frames < 30 * 60) {
        frame();
        for (ParticleEmitter* p : world->findObjects<ParticleEmitter>())
            if (p->entity().name() == "explosion" && p->particleCount() > 0) blast = p;
    }
    ASSERT_NE(blast, nullptr) << "no enemy exploded in a minute of play";
    frame();   // the fire has spread a little
    const glm::vec2 at = *app->worldToWindow(blast->entity().transform.position());
    const Screenshot with = app->screenshot();
    // The same frame drawn again without a single particle: the difference is the particles' own.
    for (ParticleEmitter* p : world->findObjects<ParticleEmitter>()) p->clear();
    const Screenshot without = app->screenshot();
    const int fireWith = countAround(with, at, 40, fiery), fireWithout = countAround(without, at, 40, fiery);
    EXPECT_GE(fireWith - fireWithout, 60) << "fire-coloured pixels within 40 px of the blast: " << fireWith
                                          << " with its particles, " << fireWithout << " without";
}

}  // namespace
}  // namespace iw
