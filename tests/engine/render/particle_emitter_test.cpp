/*
 * Checks how a particle emitter bears, ages, moves and removes its particles as the world advances
 * frame by frame. Each test sets up an emitter inside a build scope, so that its settings are in
 * place when it wakes, then runs frames of fixed length and inspects the particles. Expected
 * counts follow from the rate, the cap and the lifetimes.
 */
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kStep = 0.125f;   // exact in binary, so ages add up to lifetimes exactly

// An emitter whose settings are in place before it comes alive, as a template or scene gives them.
ParticleEmitter& makeEmitter(World& world, const std::function<void(ParticleEmitter&)>& set, glm::vec3 at) {
    // Holds the emitter back until the function returns, so a burst is born with the settings made
    // below, not with the defaults.
    World::BuildScope scope(world);
    Entity& e = world.createEntity("fx");
    e.transform.setPosition(at);
    ParticleEmitter& p = e.add<ParticleEmitter>();
    // Set before the caller's settings, so they can override it. Half a second is four frames of
    // kStep.
    p.lifetime = {0.5f, 0.5f};
    set(p);
    return p;
}

struct ParticleEmitterTest : ::testing::Test {
    QuietWorld world;

    ParticleEmitter& emitter(const std::function<void(ParticleEmitter&)>& set, glm::vec3 at = {0, 0, 0}) {
        return makeEmitter(world, set, at);
    }
};

TEST_F(ParticleEmitterTest, ABurstIsBornAtOnceAndEveryParticleGoesAtTheEndOfItsLife) {
    ParticleEmitter& fx = emitter([](ParticleEmitter& p) { p.burst = 12; });
    EXPECT_EQ(fx.particleCount(), 12) << "drawn in the frame it was spawned";
    world.frames(3, kStep);
    // Three frames make 0.375 s, still short of the 0.5 s lifetime.
    EXPECT_EQ(fx.particleCount(), 12);
    EXPECT_NEAR(fx.particles()[0].age, 0.375f, 1e-6f);

    // A paused game freezes them where they are.
    world.setTimeScale(0.0f);
    // At time scale 0 these frames must add nothing to the ages; otherwise the burst would be gone
    // by now.
    world.frames(10, kStep);
    EXPECT_EQ(fx.particleCount(), 12);
    world.setTimeScale(1.0f);

    world.frames(1, kStep);   // 0.5 s: the end of every particle's life
    EXPECT_EQ(fx.particleCount(), 0);
    world.frames(4, kStep);
    EXPECT_EQ(fx.particleCount(), 0) << "a burst is not repeated";
}

TEST_F(ParticleEmitterTest, TheRateBirthsPerSecondUpToTheCapAndStopsAfterItsDuration) {
    struct Case {
        const char* what;
        float rate;
        int cap;
        float duration;
        int frames;
        int expected;
    };
    // 8 a second over 4 frames (0.5 s) gives 4. 80 a second over 0.375 s would give 30 but is held
    // at 5. 16 a second would give 6 in 3 frames, but the duration of 0.25 s stops it at 4.
    const Case cases[] = {
        {"8 a second for 0.5 s", 8.0f, 64, 0.0f, 4, 4},
        {"the cap holds", 80.0f, 5, 0.0f, 3, 5},
        {"the duration ends the rate", 16.0f, 64, 0.25f, 3, 4},
    };
    for (const Case& c : cases) {
        ParticleEmitter& fx = emitter([&](ParticleEmitter& p) {
            p.rate = c.rate;
            p.maxParticles = c.cap;
            p.duration = c.duration;
            // Longer than any case runs, so no particle dies and the count equals the births.
            p.lifetime = {10.0f, 10.0f};
        });
        world.frames(c.frames, kStep);
        EXPECT_EQ(fx.particleCount(), c.expected) << c.what;
        world.destroy(fx.entity());
        world.frames(1, kStep);
    }
}

TEST_F(ParticleEmitterTest, AFullEmitterBirthsAgainAsOldParticlesDie) {
    ParticleEmitter& fx = emitter([](ParticleEmitter& p) {
        p.burst = 3;
        p.maxParticles = 3;
        p.rate = 8.0f;   // one a frame
    });
    world.frames(3, kStep);
    EXPECT_EQ(fx.particleCount(), 3);
    // Births refused while the emitter was full are not saved up, or more than one particle would
    // appear here. The old ones must also be removed before the new birth, or the cap would still
    // block it.
    world.frames(1, kStep);   // the burst dies; the rate refills one
    EXPECT_EQ(fx.particleCount(), 1);
}

TEST_F(ParticleEmitterTest, NothingIsLeftOnceTheEntityIsRemoved) {
    ParticleEmitter& fx = emitter([](ParticleEmitter& p) {
        p.burst = 5;
        p.rate = 30.0f;
        p.lifetime = {10.0f, 10.0f};
    });
    world.frames(2, kStep);
    world.destroy(fx.entity());
    world.frames(1, kStep);
    // The particles live for 10 s, so it is the entity's removal, not old age, that clears them.
    EXPECT_TRUE(world.findObjects<ParticleEmitter>().empty());
}

TEST_F(ParticleEmitterTest, ShownAgainItStartsAfreshWithANewBurst) {
    ParticleEmitter& fx = emitter([](ParticleEmitter& p) {
        p.burst = 2;
        p.rate = 8.0f;
        p.lifetime = {10.0f, 10.0f};
    });
    world.frames(4, kStep);
    // A burst of 2 plus one birth in each of 4 frames.
    ASSERT_EQ(fx.particleCount(), 6);
    fx.entity().setActive(false);
    world.frames(4, kStep);
    EXPECT_TRUE(world.findObjects<ParticleEmitter>().empty()) << "hidden with its entity";
    fx.entity().setActive(true);
    // No frame runs in between, so activation itself drops the 6 old particles and makes the new
    // burst.
    EXPECT_EQ(fx.particleCount(), 2);
}

TEST_F(ParticleEmitterTest, WorldParticlesStayBehindAMovingEntityAndLocalOnesRideWithIt) {
    auto still = [](ParticleEmitter& p) {
        p.burst = 1;
        // With no speed of their own, any change in the particles' positions comes from the
        // entity.
        p.speed = {0.0f, 0.0f};
    };
    ParticleEmitter& behind = emitter(still, {1, 2, 0});
    ParticleEmitter& riding = emitter(
        [&](ParticleEmitter& p) {
            still(p);
            p.space = ParticleEmitter::Space::Local;
        },
        {1, 2, 0});
    // Moved after the particles were born at (1, 2), so the two spaces give different answers from
    // here on.
    for (ParticleEmitter* fx : {&behind, &riding}) fx->entity().transform.setPosition({4, -1, 0});
    world.frames(1, kStep);
    EXPECT_EQ(behind.worldPosition(behind.particles()[0]), glm::vec2(1, 2));
    EXPECT_EQ(riding.worldPosition(riding.particles()[0]), glm::vec2(4, -1));
}

// The spread is the full angle of the cone, so directions stay within 30 degrees of straight up
// and the upward speed is at least 2 * cos 30, about 1.73.
TEST_F(ParticleEmitterTest, ParticlesFlyWithinTheirConeFallAndFade) {
    ParticleEmitter& fx = emitter([](ParticleEmitter& p) {
        p.burst = 20;
        p.speed = {2.0f, 2.0f};
        p.direction = 90.0f;
        p.spread = 60.0f;
        p.gravity = {0.0f, -4.0f};
        p.startSize = 0.4f;
        p.endSize = 0.0f;
        p.startColor = {1, 1, 0, 1};
        p.endColor = {1, 0, 0, 0};
    });
    for (const auto& p : fx.particles()) {
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        EXPECT_GE(p.velocity.y, 2.0f * std::cos(glm::radians(30.0f)) - 1e-4f) << "inside the cone";
    }
    // At 0.25 s of a 0.5 s life, size has gone from 0.4 to 0.2 and green from 1 to 0.5.
    world.frames(2, kStep);   // halfway through life: gravity has taken 1 unit/s off the climb
    for (const auto& p : fx.particles()) {
        EXPECT_NEAR(fx.sizeOf(p), 0.2f, 1e-5f);
        EXPECT_NEAR(fx.colorOf(p).y, 0.5f, 1e-5f);
        EXPECT_GT(p.position.y, 0.0f);
    }
    const float climbBefore = fx.particles()[0].velocity.y;
    world.frames(1, kStep);
    // One frame of gravity is -4 * 0.125 = -0.5. Index 0 is still the same particle, because none
    // dies before 0.5 s.
    EXPECT_NEAR(fx.particles()[0].velocity.y, climbBefore - 0.5f, 1e-5f);
}

// The emitter's draws are its own: the world's seeded generator, which the game's run depends on,
// is left exactly where it was, and a run played again shows the same particles.
TEST_F(ParticleEmitterTest, DrawsNeverTouchTheWorldsRandomAndRepeatInTheSameRun) {
    auto busy = [](ParticleEmitter& p) {
        p.burst = 30;
        p.rate = 60.0f;
        p.maxParticles = 100;
        // Within the 2.5 s run particles die and are replaced many times, so the comparison covers
        // repeated draws, not just the first burst.
        p.lifetime = {0.2f, 1.0f};
        p.speed = {0.5f, 3.0f};
        p.area = {1.0f, 1.0f};
    };
    ParticleEmitter& fx = emitter(busy);
    world.frames(20, kStep);
    // A world without an emitter, run for as many frames. If the emitter had drawn from the
    // world's generator, the next number from each would differ.
    QuietWorld untouched;
    untouched.frames(20, kStep);
    EXPECT_EQ(world.random().range(0, 1 << 30), untouched.random().range(0, 1 << 30));

    QuietWorld replay;
    ParticleEmitter& twin = makeEmitter(replay, busy, {0, 0, 0});
    replay.frames(20, kStep);
    ASSERT_EQ(twin.particleCount(), fx.particleCount());
    // Without this, two empty emitters would pass the loop below.
    ASSERT_GT(fx.particleCount(), 0);
    for (int i = 0; i < fx.particleCount(); ++i) {
        // Compared exactly, since the same draws and the same steps must give the same numbers to
        // the last bit.
        EXPECT_EQ(twin.particles()[std::size_t(i)].position, fx.particles()[std::size_t(i)].position);
        EXPECT_EQ(twin.particles()[std::size_t(i)].lifetime, fx.particles()[std::size_t(i)].lifetime);
    }
}

}  // namespace
}  // namespace iw::test
