#include "engine/ui/ui_pointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

// A hold-to-steer arrow whose press hides the arrow itself, as the on-screen arrows do.
struct ArrowScene {
    QuietWorld w;
    Entity& arrow = w.createEntity("arrow");
    Button& button = arrow.add<Button>();
    std::vector<std::string> calls;
    const glm::vec2 at{110, 130};

    ArrowScene() {
        button.rect = RectPlacement{at / kReferenceCanvas, 170, 170};
        arrow.add<Image>().rect = button.rect;
        button.onPointerDown.push_back([this] {
            calls.push_back("down");
            arrow.setActive(false);
        });
        button.addClick([this] { calls.push_back("click"); });
        button.onPointerUp.push_back([this] {
            calls.push_back("up");
            arrow.setActive(true);
        });
    }
};

TEST(UiPointer, AHeldButtonThatHidItselfStillHearsItsReleaseAnywhere) {
    ArrowScene s;
    UiPointer& pointer = UiPointer::of(s.w);
    EXPECT_EQ(pointer.press(s.at), nullptr) << "the press hid the button before its click";
    EXPECT_THAT(s.calls, ElementsAre("down"));
    EXPECT_EQ(pointer.held(), &s.button);
    s.w.frames(1);
    // The components that read the pointer see the press too.
    EXPECT_TRUE(s.w.input().pointerHeld());

    pointer.release({900, 1500});  // far from the arrow
    s.w.frames(1);
    EXPECT_THAT(s.calls, ElementsAre("down", "up"));
    EXPECT_TRUE(s.arrow.activeSelf());
    EXPECT_TRUE(s.w.input().pointerWentUp());
    EXPECT_EQ(pointer.held(), nullptr);
}

TEST(UiPointer, APressRunsDownThenClickAndADisabledButtonHearsNothing) {
    ArrowScene s;
    s.button.onPointerDown.clear();
    UiPointer& pointer = UiPointer::of(s.w);
    EXPECT_EQ(pointer.press(s.at), &s.button);
    pointer.release(s.at);
    EXPECT_THAT(s.calls, ElementsAre("click", "up"));

    s.calls.clear();
    s.button.interactable = false;
    EXPECT_EQ(pointer.press(s.at), nullptr);
    pointer.release(s.at);
    EXPECT_TRUE(s.calls.empty());
}

TEST(UiPointer, ASecondPressWithoutAReleaseLetsTheFirstGo) {
    ArrowScene s;
    UiPointer& pointer = UiPointer::of(s.w);
    pointer.press(s.at);
    s.arrow.setActive(true);
    pointer.press(s.at);
    EXPECT_THAT(s.calls, ElementsAre("down", "up", "down"));
}

}  // namespace
}  // namespace iw::test
