// Particles as triangles: each live one a turned square of its size and colour where the view puts
// it. And drawing them changes nothing the game reads: zone Four, played by the bot past the
// sandstorm line with explosions, sparks and the ship's exhaust all going, ends every way the same
// whether the particles are drawn each frame, left undrawn, or switched off as soon as they appear.

#include "platform/particle_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runner.h"
#include "engine/render/particle_emitter.h"
#include "engine/store/saved_store.h"

namespace iw {
namespace {

ParticleEmitter& still(World& world, glm::vec3 at, glm::vec4 color) {
    World::BuildScope scope(world);
    Entity& e = world.createEntity("fx");
    e.transform.setPosition(at);
    ParticleEmitter& p = e.add<ParticleEmitter>();
    p.burst = 3;
    p.speed = {0.0f, 0.0f};
    p.startSize = p.endSize = 0.5f;
    p.startColor = p.endColor = color;
    return p;
}

float area(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

TEST(ParticlePainter, EachLiveParticleIsTwoTrianglesCoveringItsSquareInItsColour) {
    World world(WorldOptions{1, false});
    still(world, {1, 2, 0}, {1.0f, 0.5f, 0.0f, 1.0f});
    still(world, {0, 0, 0}, {1.0f, 1.0f, 1.0f, 0.0f});   // faded out: nothing to draw
    still(world, {0, 0, 0}, glm::vec4(1.0f)).entity().setActive(false);
    // Ten target pixels a world unit, y flipped as on a screen.
    const ParticleView view{{100.0f, 200.0f}, {10.0f, 0.0f}, {0.0f, -10.0f}};
    std::vector<SDL_Vertex> out;
    ASSERT_EQ(paintParticles(world, view, out, {0.25f, 0.75f}), 3);
    ASSERT_EQ(out.size(), 18u);
    for (std::size_t q = 0; q < out.size(); q += 6) {
        for (std::size_t i = q; i < q + 6; ++i) {
            const SDL_Vertex& v = out[i];
            EXPECT_EQ(v.color.r, 255);
            EXPECT_EQ(v.color.g, 128);
            EXPECT_EQ(v.color.b, 0);
            EXPECT_EQ(v.tex_coord.x, 0.25f);
            EXPECT_EQ(v.tex_coord.y, 0.75f);
            // Every corner is half a diagonal (0.5 units across: 5 px) from the centre.
            EXPECT_NEAR(std::hypot(v.position.x - 110.0f, v.position.y - 180.0f), 2.5f * std::sqrt(2.0f), 1e-3f);
        }
        const float covered = area(out[q].position, out[q + 1].position, out[q + 2].position) +
                  area(out[q + 3].position, out[q + 4].position, out[q + 5].position);
        EXPECT_NEAR(covered, 25.0f, 1e-2f) << "the two triangles make the whole 5 x 5 px square";
    }
}

enum class Particles { Undrawn, Drawn, SwitchedOff };

struct Outcome {
    AutoplayBot::Summary summary;
    glm::vec3 ship{0.0f};
    int nextDraw = 0;          // the world's generator, one draw past the end
    int enemies = 0;
    long long particlesDrawn = 0;
    bool sandstormDrawn = false;
};

Outcome play(Particles mode, long long frames) {
    World world(WorldOptions{3, false});
    world.setStore(SavedStore::inMemory());
    registerScenes(world);
    HeadlessRunner runner(world);
    AutoplayBot bot(world);
    std::vector<SDL_Vertex> vertices;
    Outcome out;
    if (mode == Particles::Drawn)
        world.render = [&](World& w) {
            vertices.clear();
            out.particlesDrawn += paintParticles(w, ParticleView{}, vertices);
            for (ParticleEmitter* p : w.findObjects<ParticleEmitter>())
                if (p->entity().name() == "sandGrains" && p->particleCount() > 0) out.sandstormDrawn = true;
        };
    runner.beforeFrame = [&](World& w, long long frame) {
        if (mode == Particles::SwitchedOff)
            for (ParticleEmitter* p : w.findObjects<ParticleEmitter>()) p->setEnabled(false);
        bot.beforeFrame(frame);
    };
    runner.load("SceneFour");
    while (runner.framesRun() < frames && !bot.finished()) runner.run(1);
    out.summary = bot.summary();
    if (Entity* ship = world.findTagged("Player")) out.ship = ship->transform.position();
    out.enemies = int(world.findAllTagged("Enemy").size());
    out.nextDraw = world.random().range(0, 1 << 30);
    return out;
}

TEST(Effects, ParticlesDrawnOrNotTheZonePlaysTheSame) {
    constexpr long long kFrames = 2400;   // the storm line is met at about 1,500
    const Outcome undrawn = play(Particles::Undrawn, kFrames);
    const Outcome drawn = play(Particles::Drawn, kFrames);
    const Outcome off = play(Particles::SwitchedOff, kFrames);
    EXPECT_GT(drawn.particlesDrawn, 100000) << "the particles were drawn";
    EXPECT_TRUE(drawn.sandstormDrawn);
    EXPECT_GT(undrawn.summary.enemiesDestroyed, 10) << "a fight with explosions and sparks";
    for (const Outcome* o : {&drawn, &off}) {
        EXPECT_EQ(o->summary.frames, undrawn.summary.frames);
        EXPECT_EQ(o->summary.outcome, undrawn.summary.outcome);
        EXPECT_EQ(o->summary.score, undrawn.summary.score);
        EXPECT_EQ(o->summary.heartsLost, undrawn.summary.heartsLost);
        EXPECT_EQ(o->summary.enemiesDestroyed, undrawn.summary.enemiesDestroyed);
        EXPECT_EQ(o->summary.bombsDropped, undrawn.summary.bombsDropped);
        EXPECT_EQ(o->ship, undrawn.ship);
        EXPECT_EQ(o->enemies, undrawn.enemies);
        EXPECT_EQ(o->nextDraw, undrawn.nextDraw);
    }
}

}  // namespace
}  // namespace iw
