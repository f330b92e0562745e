#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr RectPlacement kWholeCanvas{{0.5f, 0.5f}, 1080.0f, 1920.0f};

// A screen with a button on the canvas and a panel over it that has a button of its own.
struct PanelScene {
    QuietWorld w;
    Entity& canvas = w.createEntity("canvas");
    Entity& play = w.createEntity("play", &canvas);
    Entity& panel = w.createEntity("panel", &canvas);
    Entity& close = w.createEntity("close", &panel);
    const glm::vec2 playAt{540, 860};
    const glm::vec2 closeAt{540, 420};

    PanelScene() {
        addButton(play, playAt);
        panel.add<Image>().rect = kWholeCanvas;
        addButton(close, closeAt);
    }
    static void addButton(Entity& e, glm::vec2 centre) {
        RectPlacement r{centre / kReferenceCanvas, 400, 120};
        e.add<Image>().rect = r;
        e.add<Button>().rect = r;
        e.add<Text>().rect = r;
    }
    Button* button(Entity& e) { return e.get<Button>(); }
};

TEST(Canvas, APanelsBackdropKeepsPressesFromWhatLiesBeneath) {
    PanelScene s;
    EXPECT_EQ(buttonAt(s.w, s.playAt), nullptr) << "the panel's backdrop takes the press";
    EXPECT_EQ(buttonAt(s.w, s.closeAt), s.button(s.close));
    EXPECT_EQ(pressTarget(s.w, s.playAt), s.panel.get<Image>());

    // A backdrop that lets presses through hides nothing from the pointer.
    s.panel.get<Image>()->raycastTarget = false;
    EXPECT_EQ(buttonAt(s.w, s.playAt), s.button(s.play));

    // Once the panel is hidden the button beneath is reachable.
    s.panel.get<Image>()->raycastTarget = true;
    s.panel.setActive(false);
    EXPECT_EQ(buttonAt(s.w, s.playAt), s.button(s.play));
    EXPECT_EQ(buttonAt(s.w, s.closeAt), nullptr);
}

TEST(Canvas, APressOnAButtonsChildWidgetGoesToTheButton) {
    PanelScene s;
    s.panel.setActive(false);
    Entity& badge = s.w.createEntity("badge", &s.play);
    badge.add<Image>().rect = RectPlacement{s.playAt / kReferenceCanvas, 60, 60};
    EXPECT_EQ(pressTarget(s.w, s.playAt), badge.get<Image>());
    EXPECT_EQ(buttonAt(s.w, s.playAt), s.button(s.play));
    // A disabled button component is passed over on the way up.
    s.button(s.play)->setEnabled(false);
    EXPECT_EQ(buttonAt(s.w, s.playAt), nullptr);
}

TEST(Canvas, TextAndDisplayOnlySlidersLetPressesThrough) {
    QuietWorld w;
    Entity& base = w.createEntity("base");
    base.add<Button>().rect = kWholeCanvas;
    Entity& over = w.createEntity("over");
    over.add<Text>().rect = kWholeCanvas;
    Slider& bar = over.add<Slider>();
    bar.rect = kWholeCanvas;
    bar.interactable = false;
    const glm::vec2 centre = kReferenceCanvas * 0.5f;
    EXPECT_EQ(buttonAt(w, centre), base.get<Button>());
    bar.interactable = true;
    EXPECT_EQ(buttonAt(w, centre), nullptr);
}

TEST(Canvas, DrawOrderFollowsTheHierarchyNotCreation) {
    QuietWorld w;
    Entity& canvas = w.createEntity("canvas");
    Entity& first = w.createEntity("first", &canvas);
    Entity& second = w.createEntity("second", &canvas);
    // Made last, but a child of the first sibling: it draws beneath the second.
    Entity& late = w.createEntity("late", &first);
    Image& a = first.add<Image>();
    Text& b = first.add<Text>();
    Image& c = second.add<Image>();
    Image& d = late.add<Image>();
    const std::vector<Widget*> want{&a, &b, &d, &c};
    EXPECT_EQ(widgetsInDrawOrder(w), want);
    // Both take presses where they overlap: the one drawn on top gets it.
    for (Image* i : {&a, &c, &d}) i->rect = kWholeCanvas;
    EXPECT_EQ(pressTarget(w, {10, 10}), &c);
}

TEST(Canvas, OnlyTheTopBackdropAndWhatDrawsAfterItAreDrawn) {
    PanelScene s;
    Entity& second = s.w.createEntity("secondPanel", &s.canvas);
    Image& secondBackdrop = second.add<Image>();
    secondBackdrop.rect = kWholeCanvas;
    Text& secondTitle = s.w.createEntity("title", &second).add<Text>();

    EXPECT_EQ(widgetsToDraw(s.w), (std::vector<Widget*>{&secondBackdrop, &secondTitle}));
    // A banner that lets presses through is no backdrop: everything beneath it still draws.
    secondBackdrop.raycastTarget = false;
    std::vector<Widget*> drawn = widgetsToDraw(s.w);
    EXPECT_EQ(drawn.front(), s.panel.get<Image>());
    s.panel.setActive(false);
    EXPECT_EQ(widgetsToDraw(s.w), widgetsInDrawOrder(s.w));
    EXPECT_EQ(widgetsToDraw(s.w).front(), s.play.get<Image>());

    // An image smaller than the canvas is no backdrop.
    Image small;
    small.rect = RectPlacement{{0.5f, 0.5f}, 1080.0f, 1900.0f};
    EXPECT_FALSE(isBackdrop(small));
    EXPECT_TRUE(isBackdrop(*s.panel.get<Image>()));
}

}  // namespace
}  // namespace iw::test
