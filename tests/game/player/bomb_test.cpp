/*
 * Runs the bomb launcher on a ship and checks its stock, cool-down, dial and effects together.
 * BombScene wires a Bomb to its widgets and effects. ShootBomb and the key B both launch, but a
 * launch needs the cool-down run out and a bomb in stock. The cool-down already runs when the
 * scene starts, so tests let four frames pass before they expect a bomb to drop.
 */
#include "game/player/bomb.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/enemies/projectile_scene.h"

namespace iw::test {
namespace {

constexpr float kFrame = 0.25f;   // the 1 s cool-down is four frames

// The ship with its bomb launcher, cool-down dial and stock display.
struct BombScene {
    Bomb* bomb = nullptr;
    Image* dial = nullptr;
    RichText* stock = nullptr;
    // Has to stay below the pointers: building it runs the function that fills them, and members
    // are initialised in order of declaration. Placed above, it would have its results overwritten
    // with nullptr.
    ProjectileScene s;

    explicit BombScene(int bombCount = 3)
        : s({.alsoBuild = [this, bombCount](ProjectileScene& scene) {
              World& w = scene.w;
              Entity& ship = *scene.player;
              Entity& firePoint = w.createEntity("fire point", &ship);
              firePoint.transform.setLocalPosition({0.0f, 0.5f, 0.0f});
              dial = &w.createEntity("cool-down").add<Image>();
              stock = &w.createEntity("bomb count").add<RichText>();
              bomb = &ship.add<Bomb>();
              bomb->firePoint = &firePoint;
              bomb->regularBomb = effectTemplate("Blast");
              bomb->fireWait = 1.0f;
              bomb->bombParticleOne = w.createEntity("blast effect 1", &ship);
              bomb->bombParticleTwo = w.createEntity("blast effect 2", &ship);
              bomb->bombParticleThree = w.createEntity("blast effect 3", &ship);
              bomb->bombCount = bombCount;
              bomb->imageCooldown = dial;
              bomb->bombCountTxt = stock;
          }}) {}

    void frames(int n) { s.frames(n, kFrame); }
    int blasts() const { return s.count("Blast"); }
    bool effectsShown() const {
        return bomb->bombParticleOne->activeSelf() && bomb->bombParticleTwo->activeSelf() &&
               bomb->bombParticleThree->activeSelf();
    }
    // Not the negation of effectsShown: with some effects on and others off, both are false.
    bool effectsHidden() const {
        return !bomb->bombParticleOne->activeSelf() && !bomb->bombParticleTwo->activeSelf() &&
               !bomb->bombParticleThree->activeSelf();
    }
};

TEST(Bomb, StartsReadyToCoolDownWithItsStockShown) {
    BombScene b;
    EXPECT_FLOAT_EQ(b.bomb->fireWaitSeconds, 1.0f);
    EXPECT_EQ(b.bomb->maxBombCount, 3);
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 1.0f);
    EXPECT_EQ(b.stock->text, "3");   // the count alone until the first tick
    EXPECT_TRUE(b.effectsHidden());
    b.frames(1);
    EXPECT_EQ(b.stock->text, "x3");
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 0.75f);
}

TEST(Bomb, FivePickUpsInARowLeaveThree) {
    BombScene b;
    // Takes the count from 3 to 8; the next tick brings it back to maxBombCount.
    for (int i = 0; i < 5; ++i) b.bomb->bombCount += 1;   // what each bomb pick-up does
    b.frames(1);
    EXPECT_EQ(b.bomb->bombCount, 3);
    EXPECT_EQ(b.stock->text, "x3");
}

TEST(Bomb, OfTwoPressesInOneCoolDownOnlyTheFirstDropsABomb) {
    BombScene b;
    b.frames(4);   // the cool-down has run out
    b.bomb->ShootBomb();
    b.bomb->ShootBomb();
    EXPECT_EQ(b.blasts(), 1);
    EXPECT_EQ(b.s.audio.plays("Special"), 1);
    EXPECT_EQ(b.bomb->bombCount, 2);
    EXPECT_EQ(b.stock->text, "x2");
    // The second press counted one more frame of cool-down.
    EXPECT_FLOAT_EQ(b.bomb->fireWaitSeconds, 1.0f - kFrame);
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 1.0f - kFrame);
    const Entity& blast = *b.s.w.findTagged("Blast");
    EXPECT_NEAR(blast.transform.position().y, -3.4f + 0.5f, 1e-5f);
    EXPECT_TRUE(b.effectsShown());

    // The dial empties as the next bomb gets ready; the effects go after 2.5 s.
    b.frames(2);
    // One frame came from the second press and two from the clock: 1 - 3 * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 0.25f);
    // Nine frames after the launch make 2.25 s, just short of the 2.5 s; the three below make it 3
    // s.
    b.frames(7);
    EXPECT_TRUE(b.effectsShown());
    b.frames(3);
    EXPECT_TRUE(b.effectsHidden());
    EXPECT_EQ(b.blasts(), 1);
}

TEST(Bomb, TheKeyBDropsABombWithoutASound) {
    BombScene b;
    b.s.w.input().pressKey(Key::B);   // too early: still cooling down
    b.frames(1);
    EXPECT_EQ(b.blasts(), 0);
    // Released so that the next pressKey counts as a new press; a key still held would drop
    // nothing.
    b.s.w.input().releaseKey(Key::B);
    b.frames(3);
    b.s.w.input().pressKey(Key::B);
    b.frames(1);
    EXPECT_EQ(b.blasts(), 1);
    EXPECT_EQ(b.bomb->bombCount, 2);
    EXPECT_EQ(b.s.audio.plays("Special"), 0);
    b.frames(8);   // holding the key is not pressing it again
    EXPECT_EQ(b.blasts(), 1);
}

TEST(Bomb, WithAnEmptyStockNothingGoesAndTheDialKeepsItsLastFill) {
    BombScene b(1);
    b.frames(4);
    b.bomb->ShootBomb();
    ASSERT_EQ(b.blasts(), 1);
    // Drops the sound of the launch above, so that the zero below counts the refused tries alone.
    b.s.audio.clear();
    // Twice the cool-down, yet the dial stays at the 1.0 the launch gave it, since with an empty
    // stock it does not run down.
    b.frames(8);
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 1.0f);
    b.bomb->ShootBomb();
    b.s.w.input().pressKey(Key::B);
    b.frames(1);
    EXPECT_EQ(b.blasts(), 1);
    EXPECT_EQ(b.bomb->bombCount, 0);
    EXPECT_EQ(b.s.audio.plays("Special"), 0);
    EXPECT_FLOAT_EQ(b.dial->fillAmount(), 1.0f);
    EXPECT_EQ(b.stock->text, "x0");
    EXPECT_EQ(b.s.errors(), 0);
}

}  // namespace
}  // namespace iw::test
