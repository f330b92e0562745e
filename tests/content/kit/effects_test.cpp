// The short effects (muzzle flash, hit, respawn, sparkle) are particle bursts: nothing of them is a
// flat shape any more, their glow swells or shrinks as the old circles did, and each is gone after
// the lifetime the circle had.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kit/effects.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/visual.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The emitters of an entity and its children, and whether any of them carries a Visual.
void gather(Entity& e, std::vector<ParticleEmitter*>& emitters, bool& visual) {
    if (ParticleEmitter* p = e.get<ParticleEmitter>()) emitters.push_back(p);
    visual = visual || e.get<Visual>() != nullptr;
    for (Entity* c : e.children()) gather(*c, emitters, visual);
}

TEST(ShortEffects, AreParticleBurstsThatGrowOrShrinkAndLeaveAfterTheirLifetime) {
    const kit::Effects fx;
    struct Case {
        TemplateRef effect;
        float lifetime;   // seconds the effect lived as a circle
        bool grows;       // its circle grew (else it shrank)
    };
    const std::vector<Case> cases{
        {fx.muzzle, 0.08f, true}, {fx.hit, 0.35f, true}, {fx.respawn, 0.6f, false}, {fx.sparkle, 0.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect->name);
        World world{WorldOptions{3, false}};
        world.registerScene("empty", [](World&) {});
        world.loadScene("empty");
        world.step(kFrame);
        Handle<Entity> e(world.spawn(*c.effect, {1.0f, 2.0f, 0.0f}));
        world.step(kFrame);
        ASSERT_TRUE(e);

        std::vector<ParticleEmitter*> emitters;
        bool visual = false;
        gather(*e, emitters, visual);
        EXPECT_FALSE(visual) << "still drawn as a flat shape";
        ASSERT_FALSE(emitters.empty());
        int born = 0;
        bool glowGrows = false, glowShrinks = false;
        for (ParticleEmitter* p : emitters) {
            born += p->particleCount();
            for (const ParticleEmitter::Particle& q : p->particles()) {
                EXPECT_NEAR(p->worldPosition(q).x, 1.0f, 0.2f) << "born where the effect is";
                EXPECT_LE(q.lifetime, c.lifetime + 1e-4f) << "outlives its entity";
            }
            if (p->speed.y == 0.0f) {   // the glow
                glowGrows = p->endSize > p->startSize;
                glowShrinks = p->endSize < p->startSize;
            }
        }
        EXPECT_GT(born, 0);
        EXPECT_EQ(glowGrows, c.grows);
        EXPECT_EQ(glowShrinks, !c.grows);

        for (float t = kFrame; t < c.lifetime - kFrame; t += kFrame) world.step(kFrame);
        EXPECT_TRUE(e) << "gone before its lifetime";
        for (int i = 0; i < 3; ++i) world.step(kFrame);
        EXPECT_FALSE(e) << "still there after its lifetime";
    }
}

}  // namespace
}  // namespace iw
