/*
 * Steps small worlds through frames of known length and compares what each presentation component
 * did with values worked out by hand. The tests share no state: each one builds its own
 * QuietWorld, adds the component, runs frames and then reads transforms, material values, light
 * intensity, active flags or image height. Where a component needs its references or its sibling
 * component in place before its creation hook runs, the setup sits in a World::BuildScope, and the
 * checks come after that scope has closed.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_settings.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/image_color_and_height.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/rotate_sky.h"
#include "game/presentation/rotate_skybox.h"
#include "game/presentation/sandstorm_trigger.h"
#include "game/presentation/scroll_background.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(ScrollBackground, WrapsStrictlyBelowItsLimitKeepingXAndZ) {
    struct Case {
        float startY, speed;
        float expectedY;
    };
    // One frame of 0.02 s at the given speed from the given start.
    for (Case c : {Case{-14.99f, 0.0f, -14.99f}, Case{-15.0f, 0.0f, -15.0f}, Case{-15.0f, 0.5f, 25.0f},
                   Case{0.0f, 50.0f, -1.0f}}) {
        QuietWorld w;
        Entity& e = w.createEntity("tile");
        e.transform.setPosition({2, c.startY, 7});
        e.add<ScrollBackgroundFive>().scrollSpeed = c.speed;
        w.step(0.02f);
        EXPECT_NEAR(e.transform.position().y, c.expectedY, 1e-5f) << c.startY << " " << c.speed;
        EXPECT_FLOAT_EQ(e.transform.position().x, 2);
        EXPECT_FLOAT_EQ(e.transform.position().z, 7);
    }
}

// All four run for 3 * 0.02 = 0.06 s. The unrotated BGScroll at speed 2 therefore goes down by
// 0.12, while the one turned over climbs by 0.06 at its default speed.
TEST(ScrollBackground, EachScrollerMovesAlongItsOwnAxesAndWrapsAtItsLimit) {
    QuietWorld w;
    Entity& four = w.createEntity("four");
    four.transform.setRotation(rotationZ(180));   // turned over: moves up the screen
    four.add<ScrollBackgroundFour>();
    Entity& two = w.createEntity("two");
    two.transform.setRotation(euler(-90, 0, 0));   // forward axis turned to point up the screen
    // Starts one frame short of the wrap: -23.99 - 0.02 = -24.01 wraps to 23, and two more frames
    // of 0.02 give 22.96. The vertical scroller does the same from -12.49, by way of 16, to 15.96.
    two.transform.setPosition({0, -23.99f, 0});
    two.add<ScrollBackgroundTwo>().scrollSpeed = 1;
    Entity& vertical = w.createEntity("vertical");
    vertical.transform.setPosition({0, -12.49f, 0});
    vertical.add<ScrollBackgroundVertical>();
    Entity& plain = w.createEntity("plain");
    plain.add<BGScroll>().scrollSpeed = 2;
    w.frames(3, 0.02f);
    EXPECT_NEAR(four.transform.position().y, 0.06f, 1e-5f);
    EXPECT_NEAR(two.transform.position().y, 23.0f - 0.04f, 1e-4f) << "wrapped on the first frame, then moved on";
    EXPECT_NEAR(vertical.transform.position().y, 16.0f - 0.04f, 1e-4f);
    EXPECT_NEAR(plain.transform.position().y, -0.12f, 1e-5f);
    w.setTimeScale(0);
    w.frames(10);
    EXPECT_NEAR(plain.transform.position().y, -0.12f, 1e-5f) << "frozen at time scale 0";
}

TEST(RotateSky, TurnsTheDomeAndTheSharedSkyMaterial) {
    QuietWorld w;
    auto sky = makeSkyMaterial("Sky");
    auto other = makeSkyMaterial("Other");
    RenderSettings::of(w).skybox = sky;
    auto& box = w.createEntity("skybox").add<RotateSkybox>();
    box.expectedSkyboxMaterial = other;
    // The error is in the log before any frame has run. The same count after 50 frames shows that
    // it is not repeated every frame.
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
    Entity& dome = w.createEntity("dome");
    dome.add<RotateSky>();
    // 50 frames of 0.02 s make one second, so the expected values are also the rates: 1 degree per
    // second for the material and 10 for the dome about x.
    w.frames(50, 0.02f);
    EXPECT_NEAR(sky->getFloat("_Rotation"), 1.0f, 1e-4f) << "the sky in use turns anyway";
    EXPECT_NEAR(toEuler(dome.transform.rotation()).x, 10.0f, 1e-3f);
    EXPECT_EQ(w.log().count(LogLevel::Error), 1) << "logged once";
}

TEST(LightDimmer, FullAtCreationDimmedOneSecondAfterTheCall) {
    QuietWorld w;
    auto& light = w.createEntity("sun").add<Light>();
    // A value other than 1 is needed here, or the check for full intensity after the build would
    // pass without the dimmer doing anything.
    light.intensity = 0.2f;
    LightDimmer* dimmer = nullptr;
    {
        World::BuildScope build(w);
        dimmer = &w.createEntity("dimmer").add<LightDimmer>();
        dimmer->directionalLight = light;
    }
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    w.frames(3);
    dimmer->IsDimmed();
    // The delay is checked from both sides: after 29 frames the light is still full, and the 30th
    // completes the second and dims it.
    w.frames(29);
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(light.intensity, 0.6f);
}

TEST(SandstormTrigger, SwitchesEffectsOnThePlayersContactOnce) {
    QuietWorld w;
    Entity& calm = w.createEntity("calm");
    Entity& storm = w.createEntity("storm");
    {
        World::BuildScope build(w);
        Entity& trigger = w.createEntity("trigger");
        trigger.add<CircleCollider2D>(1.0f, true);
        auto& s = trigger.add<SandstormTrigger>();
        s.sandStormParticle = storm;
        s.sandStormParticleTwo = calm;
    }
    EXPECT_FALSE(storm.activeSelf());
    EXPECT_TRUE(calm.activeSelf());
    Entity& enemy = w.createEntity("enemy");
    enemy.setTag("Enemy");
    // Neither the enemy nor the trigger is given a position, so the two circles overlap from the
    // start and only the tag can keep the effects from switching.
    enemy.add<CircleCollider2D>(0.3f, false);
    w.frames(2);
    EXPECT_FALSE(storm.activeSelf()) << "only the player sets it off";
    Entity& ship = w.createEntity("ship");
    ship.setTag("Player");
    ship.transform.setPosition({5, 0, 0});
    ship.add<CircleCollider2D>(0.3f, false);
    // The second pass would switch the effects back if the trigger toggled them on each contact.
    for (int pass = 0; pass < 2; ++pass) {
        ship.transform.setPosition({0, 0, 0});
        w.frames(2);
        ship.transform.setPosition({5, 0, 0});
        w.frames(2);
    }
    EXPECT_TRUE(storm.activeSelf());
    EXPECT_FALSE(calm.activeSelf());
}

TEST(ImageColorAndHeight, PulsesToTheTargetAndBackForever) {
    QuietWorld w;
    Entity& e = w.createEntity("banner");
    Image* made = nullptr;
    {
        World::BuildScope build(w);
        made = &e.add<Image>();
        made->rect.height = 100;
        made->color = {0, 0, 1, 1};
        e.add<ImageColorAndHeight>();
    }
    Image& image = *made;
    // Each change starts while the previous one takes its last step, so the two overlap for a frame
    // (kept on purpose); the peaks still come within a frame's step of the targets, twice a second.
    float peak = 0, trough = 1e9f;
    int rises = 0;
    float last = image.rect.height;
    for (int frame = 1; frame <= 60; ++frame) {
        w.step(1.0f / 30);
        const float h = image.rect.height;
        // The first five frames are left out so that the starting height of 100 cannot count as
        // the trough; the image has to come back down by itself.
        if (frame > 5) peak = std::max(peak, h), trough = std::min(trough, h);
        // A rise counts only when it leaves from 140 or lower, so frames higher up the climb add
        // nothing.
        if (h > last && last <= 140.0f) ++rises;
        last = h;
    }
    EXPECT_GT(peak, 540.0f);
    EXPECT_LE(peak, 580.0f);
    EXPECT_LT(trough, 140.0f);
    EXPECT_GE(trough, 100.0f);
    EXPECT_EQ(rises, 3) << "a pulse starts at 0, 1 and 2 s";
    w.setTimeScale(0);
    w.frames(1);
    // Read after one frame at time scale 0, so the next 30 frames are compared with a height that
    // was already held.
    const float frozen = image.rect.height;
    w.setTimeScale(0);
    w.frames(30);
    EXPECT_FLOAT_EQ(image.rect.height, frozen);
}

}  // namespace
}  // namespace iw::test
