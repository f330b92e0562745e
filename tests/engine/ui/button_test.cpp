/*
 * Checks how a Button runs its click actions and how buttonAt picks a button for a canvas point.
 * The click cases use a scene whose actions append a word to one list, so the contents and order
 * of that list show which actions ran. The scene is rebuilt for each case, so no entry carries
 * over. The picking case uses a bare world, because only position, stacking and state matter
 * there.
 */
#include "engine/ui/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

// A button on an entity under a panel.
struct ButtonScene {
    // Members are initialised in declaration order: the world must exist before its entities, the
    // panel before its child, and the entity before its button.
    QuietWorld world;
    Entity& panel = world.createEntity("panel");
    Entity& entity = world.createEntity("start", &panel);
    Button& button = entity.add<Button>();
    std::vector<std::string> calls;
    // The action keeps a pointer to this scene, so it may run only while the scene is alive.
    Button::Action say(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

struct ButtonTest : ButtonScene, ::testing::Test {};

TEST(Button, AClickActsOnlyOnAnInteractableEnabledButtonOfAnActivePanel) {
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> arrange;
        bool acts;
    };
    const Case cases[] = {
        {"plain", [](ButtonScene&) {}, true},
        {"not interactable", [](ButtonScene& f) { f.button.interactable = false; }, false},
        {"entity inactive", [](ButtonScene& f) { f.entity.setActive(false); }, false},
        {"panel inactive", [](ButtonScene& f) { f.panel.setActive(false); }, false},
        {"component disabled", [](ButtonScene& f) { f.button.setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonScene f;
        f.button.addClick(f.say("go"));
        c.arrange(f);
        EXPECT_EQ(f.button.click(), c.acts);
        EXPECT_EQ(clickButton(f.entity), c.acts);
        // Both routes run the action when the button accepts, so one registered action gives two
        // entries: one from click() and one from clickButton().
        EXPECT_EQ(f.calls.size(), c.acts ? 2u : 0u);
    }
}

TEST_F(ButtonTest, ActionsAreAddedRemovedAndReplaced) {
    const auto a = button.addClick(say("a"));
    const auto b = button.addClick(say("b"));
    button.addClick(say("c"));
    EXPECT_TRUE(button.removeClick(b));
    EXPECT_FALSE(button.removeClick(b));
    button.click();
    EXPECT_THAT(calls, ElementsAre("a", "c"));

    calls.clear();
    const auto d = button.setClick(say("d"));
    // The ids must differ, or a stale id could remove the replacement action.
    EXPECT_NE(d, a);
    EXPECT_FALSE(button.removeClick(a)) << "setClick dropped the others";
    button.click();
    EXPECT_THAT(calls, ElementsAre("d"));

    button.clearClicks();
    EXPECT_TRUE(button.click()) << "an interactable button with no actions still takes the click";
    EXPECT_THAT(calls, ElementsAre("d"));
}

TEST_F(ButtonTest, ChangesMadeDuringAClickApplyFromTheNextOne) {
    // Declared first because the action below captures it by reference; it gets its id when the
    // second action is added.
    Button::ActionId second = 0;
    button.addClick([&] {
        calls.push_back("first");
        button.removeClick(second);
        button.addClick(say("third"));
    });
    second = button.addClick(say("second"));
    button.click();
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    calls.clear();
    button.click();
    // The "third" added by this click waits for the next one.
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    // Three remain: "first", and one "third" from each of the two clicks.
    EXPECT_EQ(button.clickCount(), 3);
}

TEST_F(ButtonTest, AFailingActionLogsOneErrorAndTheOthersStillRun) {
    button.addClick([] { throw std::runtime_error("boom"); });
    button.addClick(say("after"));
    EXPECT_TRUE(button.click());
    EXPECT_THAT(calls, ElementsAre("after"));
    EXPECT_EQ(world.log().count(LogLevel::Error), 1);
}

TEST_F(ButtonTest, ClickButtonOnAnEntityWithoutAButtonIsFalse) {
    EXPECT_FALSE(clickButton(panel));
}

TEST(Button, ButtonAtPicksTheTopmostClickableButtonUnderThePoint) {
    QuietWorld w;
    auto make = [&](const char* name, glm::vec2 anchor) -> Button& {
        auto& b = w.createEntity(name).add<Button>();
        b.rect = {anchor, 200, 100};
        return b;
    };
    // On the 1080 by 1920 canvas, below spans x 440 to 640 and above 494 to 694, both y 910 to
    // 1010. So x 540 hits both, x 450 only below, and y 1011 neither.
    Button& below = make("below", {0.5f, 0.5f});
    Button& above = make("above", {0.55f, 0.5f});
    const glm::vec2 centre = kReferenceCanvas * 0.5f;
    EXPECT_EQ(buttonAt(w, centre), &above);
    EXPECT_EQ(buttonAt(w, centre - glm::vec2(90, 0)), &below);
    EXPECT_EQ(buttonAt(w, centre + glm::vec2(0, 51)), nullptr);
    // A disabled button on top still keeps the press from the one beneath.
    above.interactable = false;
    EXPECT_EQ(buttonAt(w, centre), &above);
    above.entity().setActive(false);
    EXPECT_EQ(buttonAt(w, centre), &below);
    below.entity().setActive(false);
    EXPECT_EQ(buttonAt(w, centre), nullptr);
    // Window pixels scale to the reference canvas.
    EXPECT_EQ(screenToCanvas({270, 480}, {540, 960}), centre);
}

}  // namespace
}  // namespace iw::test
