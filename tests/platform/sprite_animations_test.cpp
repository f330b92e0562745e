// Which frame the window draws for an animated sprite: the roll's triggers play the roll frames once,
// in game time, the left roll the other way round; a banked model shows its bank frame; everything
// else draws its own sprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "platform/sprite_animations.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

struct Ship {
    World world{WorldOptions{3, false}};
    SpriteAnimator* animator = nullptr;
    Visual* model = nullptr;
    Entity* modelEntity = nullptr;
    SpriteAnimationPlayer player;

    Ship() {
        world.registerScene("ship", [this](World& w) {
            Entity& ship = w.createEntity("ship");
            animator = &ship.add<SpriteAnimator>();
            modelEntity = &w.createEntity("model", &ship);
            model = &modelEntity->add<Visual>();
            model->sprite = "ship";
        });
        world.loadScene("ship");
        world.step(kFrame);
    }
    // Steps a frame and names the frame drawn after it.
    std::string next() {
        world.step(kFrame);
        const std::string shown = player.frameFor(*model, world.time());
        player.endFrame();
        return shown;
    }
};

TEST(SpriteAnimationPlayer, TheRollTriggersPlayTheirFramesOnceThenTheShipAgain) {
    struct Case {
        const char* trigger;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases{
        {"BRRight", {"ship-roll_1", "ship-roll_2", "ship-roll_3", "ship-roll_4", "ship-roll_5", "ship-roll_6"}},
        {"BRLeft", {"ship-roll_6", "ship-roll_5", "ship-roll_4", "ship-roll_3", "ship-roll_2", "ship-roll_1"}},
    };
    for (const Case& c : cases) {
        Ship s;
        EXPECT_EQ(s.next(), "ship");
        s.animator->setTrigger(c.trigger);
        // Twelve frames a second at thirty drawn: each frame shows on two or three drawn frames,
        // in order, for the roll's half second.
        std::vector<std::string> shown;
        for (int i = 0; i < 20; ++i) {
            const std::string f = s.next();
            if (shown.empty() || shown.back() != f) shown.push_back(f);
        }
        std::vector<std::string> want = c.frames;
        want.push_back("ship");
        EXPECT_EQ(shown, want) << c.trigger;
    }
}

TEST(SpriteAnimationPlayer, APausedGameHoldsTheRollFrame) {
    Ship s;
    s.next();
    s.animator->setTrigger("BRRight");
    s.next();
    s.next();
    s.next();
    s.world.setTimeScale(0.0f);
    const std::string held = s.next();
    EXPECT_NE(held, "ship");
    for (int i = 0; i < 30; ++i) EXPECT_EQ(s.next(), held);
    s.world.setTimeScale(1.0f);
    for (int i = 0; i < 15; ++i) s.next();
    EXPECT_EQ(s.next(), "ship");
}

TEST(SpriteAnimationPlayer, ABankedModelShowsItsBankFrameAndOtherTriggersChangeNothing) {
    Ship s;
    // The movers turn the model about its up axis: +35 degrees as it goes left, -35 right.
    s.modelEntity->transform.setLocalRotation(euler(0, 35, 0));
    EXPECT_EQ(s.next(), "ship-bank_left");
    s.modelEntity->transform.setLocalRotation(euler(0, -35, 0));
    EXPECT_EQ(s.next(), "ship-bank_right");
    // Easing back, nearly level: the level sprite.
    s.modelEntity->transform.setLocalRotation(euler(0, 5, 0));
    EXPECT_EQ(s.next(), "ship");
    // A trigger no animation of this sprite plays, and a sprite with no animations at all.
    s.animator->setTrigger("Hit");
    EXPECT_EQ(s.next(), "ship");
    s.model->sprite = "enemy_fighter";
    s.animator->setTrigger("BRRight");
    EXPECT_EQ(s.next(), "enemy_fighter");
}

TEST(SpriteAnimationPlayer, ARollWinsOverTheBankAndATriggerFiredBeforeTheFirstDrawIsHistory) {
    Ship s;
    s.animator->setTrigger("BRLeft");
    s.modelEntity->transform.setLocalRotation(euler(0, -35, 0));
    EXPECT_EQ(s.next(), "ship-bank_right") << "fired before the ship was ever drawn";
    s.animator->setTrigger("BRRight");
    EXPECT_EQ(s.next(), "ship-roll_1");
}

}  // namespace
}  // namespace iw
