#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/enemies/space_invader_holder_movement.h"
#include "game/enemies/space_invader_movement.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A binary fraction, so the countdown hits its thresholds without rounding: 32 ticks a second.
constexpr float kDt = 1.0f / 32.0f;

Entity& makeInvader(World& w, float speed, Entity* parent = nullptr) {
    World::BuildScope scope(w);   // settings in place before the creation hook, as a template gives them
    Entity& e = w.createEntity("invader", parent);
    Entity& thrust = w.createEntity("thrust", &e);
    auto& invader = e.add<SpaceInvaderMovement>();
    invader.thurstParticle = &thrust;
    invader.speed = speed;
    return e;
}

TEST(SpaceInvaderMovement, WaitsFourToElevenWholeSecondsWithTheThrustLitForTheLastPointEight) {
    // For a drawn wait of n s the countdown reaches exactly 0 after 32n ticks, goes below 0 in the
    // next and the dive starts in the one after; the thrust lights once it is below 0.8 (25/32 s
    // left, tick 32n - 25), while the invader still rides with the formation.
    QuietWorld w;
    std::vector<Entity*> invaders;
    for (int i = 0; i < 160; ++i) invaders.push_back(&makeInvader(w, 1.0f));
    for (Entity* e : invaders) EXPECT_FALSE(e->child(0)->activeSelf()) << "thrust off at creation";

    std::vector<int> lit(invaders.size(), 0), dived(invaders.size(), 0);
    for (int tick = 1; tick <= 32 * 12 + 2; ++tick) {
        w.step(kDt);
        for (std::size_t i = 0; i < invaders.size(); ++i) {
            if (!lit[i] && invaders[i]->child(0)->activeSelf()) lit[i] = tick;
            if (!dived[i] && invaders[i]->transform.position().y < 0) dived[i] = tick;
        }
    }
    std::map<int, int> waits;   // seconds drawn -> invaders
    for (std::size_t i = 0; i < invaders.size(); ++i) {
        ASSERT_GT(dived[i], 0);
        ASSERT_EQ((dived[i] - 2) % 32, 0) << "dive tick " << dived[i];
        const int n = (dived[i] - 2) / 32;
        ++waits[n];
        EXPECT_EQ(lit[i], 32 * n - 25);
        EXPECT_TRUE(invaders[i]->child(0)->activeSelf()) << "lit for the whole dive";
    }
    ASSERT_EQ(waits.size(), 8u) << "every whole second from 4 to 11 is drawn";
    EXPECT_EQ(waits.begin()->first, 4);
    EXPECT_EQ(waits.rbegin()->first, 11);
}

TEST(SpaceInvaderMovement, DivesAlongItsOwnDownAxisOnTopOfTheFormationsSweep) {
    QuietWorld w;
    Entity& cam = w.createEntity("camera");
    cam.transform.setPosition({0, 0, -10});
    cam.add<Camera>();
    Entity& holder = w.createEntity("holder");
    auto& sweep = holder.add<SpaceInvaderHolderMovement>();
    sweep.speed = 0.5f;
    Entity& invader = makeInvader(w, 3.0f, &holder);
    invader.transform.setLocalRotation(rotationZ(90));   // its own down now points along +x
    invader.transform.setLocalPosition({-2, 0, 0});

    // Ride until the dive starts: meanwhile only the holder's sweep moves the invader.
    int tick = 0;
    for (; tick < 32 * 12; ++tick) {
        const glm::vec3 local = invader.transform.localPosition();
        w.step(kDt);
        if (invader.transform.localPosition() != local) break;
    }
    ASSERT_LT(tick, 32 * 12);
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 before = invader.transform.position();
        const glm::vec3 holderBefore = holder.transform.position();
        w.step(kDt);
        const glm::vec3 sweepMove = holder.transform.position() - holderBefore;
        const glm::vec3 diveMove = invader.transform.position() - before - sweepMove;
        EXPECT_NEAR(diveMove.x, 3.0f * kDt, 1e-5f);
        EXPECT_NEAR(diveMove.y, 0.0f, 1e-5f);
    }
}

TEST(SpaceInvaderMovement, WithoutAThrustEffectReportsASceneErrorEachTick) {
    QuietWorld w;
    Entity& e = w.createEntity("invader");
    e.add<SpaceInvaderMovement>().speed = 1;
    w.frames(3);
    EXPECT_EQ(w.log().count(LogLevel::Error), 4) << "creation and three ticks";
}

}  // namespace
}  // namespace iw::test
