/*
 * Shows and hides a mock-up and counts the splashes it sets off. DivingScene gives the component a
 * template that logs position and frame, plus four splash points parented to the mock-up. The
 * tests rely on a fixed delay between the tick that starts a batch and the frame in which it
 * lands.
 */
#include "game/bosses/boss_two_mockup_diving.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kDt = 1.0f / 32.0f;

struct Splash {
    glm::vec3 at;
    long long frame;
};

struct DivingScene {
    QuietWorld w;
    std::vector<Splash> splashes;
    Entity* mockUp = nullptr;

    DivingScene() {
        World::BuildScope build(w);
        mockUp = &w.createEntity("BossTwoMockUp");
        mockUp->setActive(false);   // the approach shows it 1 s after the contact
        auto& diving = mockUp->add<BossTwoMockupDiving>();
        diving.waterSplash = makeTemplate("splash", [this](Entity& root) {
            splashes.push_back({root.transform.position(), root.world().frameCount()});
        });
        // Pointers to the component's own handle fields, so the loop below can fill them in order.
        // The x of a splash then tells which point it came from.
        Handle<Entity>* points[4] = {&diving.firePoint, &diving.firePointTwo, &diving.firePointThree,
                                     &diving.firePointFour};
        for (int i = 0; i < 4; ++i) {
            Entity& p = w.createEntity("SplashPoint", mockUp);
            p.transform.setPosition({float(i), -1.0f, 0.0f});
            *points[i] = p;
        }
    }
};

TEST(BossTwoMockupDiving, EveryFrameSetsOffOneBatchFourTenthsOfASecondLater) {
    DivingScene s;
    s.w.frames(5, kDt);
    EXPECT_TRUE(s.splashes.empty());
    s.mockUp->setActive(true);
    const long long shown = s.w.frameCount();
    // Its first frame tick is in the next frame; 0.4 s is 12.8 frames, so a batch lands 13 frames on.
    s.w.frames(13, kDt);
    EXPECT_TRUE(s.splashes.empty());
    s.w.frames(1, kDt);
    ASSERT_EQ(s.splashes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.splashes[std::size_t(i)].at, glm::vec3(float(i), -1.0f, 0.0f));
        EXPECT_EQ(s.splashes[std::size_t(i)].frame, shown + 14);
    }
    s.w.frames(20, kDt);
    // 34 frames have passed since the mock-up was shown; batches landed in frames 14 to 34, which
    // makes 21.
    EXPECT_EQ(s.splashes.size(), 4u * 21u);   // one batch per frame
}

TEST(BossTwoMockupDiving, HidingTheMockUpDropsThePendingBatches) {
    DivingScene s;
    s.mockUp->setActive(true);
    s.w.frames(30, kDt);
    const std::size_t landed = s.splashes.size();
    // A batch lands 13 frames after the tick that started it, so 30 frames land 17 batches and
    // leave 13 pending.
    EXPECT_EQ(landed, 4u * (30u - 13u));
    s.mockUp->setActive(false);
    // Far longer than the 13 frames a pending batch would need to land.
    s.w.frames(60, kDt);
    EXPECT_EQ(s.splashes.size(), landed);
}

}  // namespace
}  // namespace iw::test
