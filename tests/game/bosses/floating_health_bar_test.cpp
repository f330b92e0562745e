/*
 * Builds a world with a tilted camera and a health bar parented to a turned boss. Stepping frames
 * shows that the bar takes its place from the target plus a world-space offset and its rotation
 * from the camera. Health is passed straight to UpdateHealthBar and read back from the slider,
 * with no frame in between.
 */
#include "game/bosses/floating_health_bar.h"

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct BarScene {
    QuietWorld w;
    Entity* camera = nullptr;
    Entity* boss = nullptr;
    Entity* barEntity = nullptr;
    FloatingHealthBar* bar = nullptr;
    Slider* slider = nullptr;

    BarScene() {
        World::BuildScope build(w);
        camera = &w.createEntity("Camera");
        camera->transform.setRotation(euler(5, 0, 12));
        boss = &w.createEntity("Boss");
        // The quarter turn exposes an offset applied in the boss's local space: (0.5, -1.5) would
        // come out as (1.5, 0.5).
        boss->transform.setPositionAndRotation({2, 3, 0}, rotationZ(90));
        barEntity = &w.createEntity("Bar", boss);
        slider = &barEntity->add<Slider>();
        bar = &barEntity->add<FloatingHealthBar>();
        bar->slider = slider;
        bar->camera = &camera->add<Camera>();
        bar->target = boss;
        bar->offset = {0.5f, -1.5f, 0.25f};
    }
};

TEST(FloatingHealthBar, FollowsItsTargetAtTheOffsetAndFacesTheCamera) {
    BarScene s;
    for (glm::vec3 at : {glm::vec3(2, 3, 0), glm::vec3(-1, 4, 0), glm::vec3(0, 0, 1)}) {
        s.boss->transform.setPosition(at);
        s.w.frames(1);
        const glm::vec3 p = s.barEntity->transform.position();
        EXPECT_NEAR(p.x, at.x + 0.5f, 1e-5f);
        EXPECT_NEAR(p.y, at.y - 1.5f, 1e-5f);
        EXPECT_NEAR(p.z, at.z + 0.25f, 1e-5f);
        // The boss turns the bar's parent; the bar keeps the camera's rotation regardless.
        const glm::quat q = s.barEntity->transform.rotation();
        // q and -q are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q, s.camera->transform.rotation())), 1.0f, 1e-5f);
    }
}

TEST(FloatingHealthBar, ShowsTheFractionOfFullHealth) {
    BarScene s;
    struct Case {
        float current, max, shown;
    };
    // Health below zero must not go negative on the bar: -10 / 50 is -0.2, but 0 is shown.
    for (const Case c : {Case{100, 100, 1}, Case{45, 90, 0.5f}, Case{0, 50, 0}, Case{-10, 50, 0}}) {
        s.bar->UpdateHealthBar(c.current, c.max);
        EXPECT_FLOAT_EQ(s.slider->value(), c.shown) << c.current << "/" << c.max;
    }
}

}  // namespace
}  // namespace iw::test
