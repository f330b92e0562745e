#include "engine/ui/ui_pointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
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

// A volume bar: a tap sets it where it lands, a drag follows the pointer until the release, and
// a bar the player may not drag (a health bar) lets the press through to what lies beneath.
TEST(UiPointer, ASliderIsSetByATapAndFollowsADragUntilTheRelease) {
    QuietWorld w;
    Button& beneath = w.createEntity("beneath").add<Button>();
    int clicks = 0;
    beneath.addClick([&] { ++clicks; });
    Slider& bar = w.createEntity("bar").add<Slider>();
    bar.rect = RectPlacement{glm::vec2(540, 900) / kReferenceCanvas, 800, 60};   // x 140..940
    beneath.rect = bar.rect;
    std::vector<float> heard;
    bar.onValueChanged.push_back([&](float v) { heard.push_back(v); });
    UiPointer& pointer = UiPointer::of(w);

    EXPECT_EQ(pointer.press({340, 900}), nullptr);
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    EXPECT_EQ(pointer.dragging(), &bar);
    pointer.move({740, 1300});   // off the bar upwards: still dragging, by x alone
    EXPECT_FLOAT_EQ(bar.value(), 0.75f);
    pointer.move({2000, 900});
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    pointer.release({2000, 900});
    pointer.move({140, 900});
    EXPECT_FLOAT_EQ(bar.value(), 1.0f) << "a move after the release drags nothing";
    EXPECT_THAT(heard, ElementsAre(0.25f, 0.75f, 1.0f));
    EXPECT_EQ(clicks, 0);

    bar.interactable = false;
    EXPECT_EQ(pointer.press({540, 900}), &beneath);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

}  // namespace
}  // namespace iw::test
