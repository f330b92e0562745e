/*
 * Checks moving focus between buttons by direction, and activating the focused one. Each test
 * builds a scene of named buttons, changes which of them can be reached, then reads the focused
 * name, the targets or the recorded calls. The tests never tell the focus object about those
 * changes: its answers are expected to match the scene as it stands when asked. Its targets must
 * also agree with what buttonAt reaches.
 */
#include "engine/ui/ui_focus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/default_focus.h"
#include "engine/ui/image.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using Dir = UiFocus::Direction;
using ::testing::ElementsAre;

// Takes the centre in canvas units and stores it as a fraction of the canvas, so box(540, 500)
// gets an anchor of about (0.5, 0.26). Larger y is higher up.
RectPlacement box(float x, float y, float w = 300, float h = 120) {
    return RectPlacement{glm::vec2(x, y) / kReferenceCanvas, w, h};
}

// A screen of four buttons in a square and one below them, and a panel (hidden) with two of its own
// over all of it.
struct FocusScene {
    QuietWorld w;
    std::map<std::string, Button*> b;
    std::vector<std::string> calls;
    Entity* panelEntity = nullptr;
    UiFocus& focus = UiFocus::of(w);

    // Names must be unique within a scene: a repeated one would replace the earlier pointer in the
    // map.
    Button& add(const std::string& name, RectPlacement r, Entity* parent = nullptr) {
        Entity& e = w.createEntity(name, parent);
        e.add<Image>().rect = r;
        Button& button = e.add<Button>();
        button.rect = r;
        button.addClick([this, name] { calls.push_back(name); });
        return *(b[name] = &button);
    }
    FocusScene() {
        add("topLeft", box(300, 1400));
        add("topRight", box(780, 1400));
        add("bottomLeft", box(300, 1000));
        add("bottomRight", box(780, 1000));
        add("below", box(540, 500));
        Entity& panel = *(panelEntity = &w.createEntity("panel"));
        // A backdrop over the whole 1080 by 1920 canvas, so showing the panel cuts off all five
        // buttons beneath.
        panel.add<Image>().rect = box(540, 960, 1080, 1920);
        add("ok", box(540, 900), &panel);
        add("cancel", box(540, 700), &panel);
        panel.setActive(false);
    }
    Entity& panel() { return *panelEntity; }
    std::string at() {
        Button* f = focus.focused();
        return f ? f->entity().name() : "none";
    }
    std::vector<std::string> walk(const std::vector<Dir>& moves) {
        std::vector<std::string> out;
        for (Dir d : moves) {
            // A move with nowhere to go leaves focus in place, so the same name is recorded again.
            focus.move(d);
            out.push_back(at());
        }
        return out;
    }
};

TEST(UiFocus, StartsOnTheFirstInReadingOrderAndMovesToTheNearestThatWay) {
    FocusScene s;
    EXPECT_EQ(s.at(), "topLeft");
    // The first Up starts from (540, 500), midway between the bottom buttons at x 300 and 780; the
    // tie is expected to go to the left one.
    EXPECT_THAT(s.walk({Dir::Right, Dir::Right, Dir::Down, Dir::Left, Dir::Down, Dir::Down, Dir::Up, Dir::Up}),
                ElementsAre("topRight", "topRight", "bottomRight", "bottomLeft", "below", "below", "bottomLeft",
                            "topLeft"));
    // A button that is not interactable is passed over, as a tap passes over it.
    s.b["topRight"]->interactable = false;
    // bottomRight lies lower but still to the right, about 625 units away; below is about 931.
    EXPECT_THAT(s.walk({Dir::Right}), ElementsAre("bottomRight"));
}

TEST(UiFocus, LandsOnlyOnThePanelOnTopAndComesBackWhereItWasWhenThePanelCloses) {
    FocusScene s;
    s.walk({Dir::Down, Dir::Right});
    ASSERT_EQ(s.at(), "bottomRight");
    s.panel().setActive(true);
    std::vector<std::string> targets;
    for (Button* t : s.focus.targets()) targets.push_back(t->entity().name());
    EXPECT_THAT(targets, ElementsAre("ok", "cancel"));
    EXPECT_EQ(s.at(), "ok");
    // No way out of the panel, in any direction.
    EXPECT_THAT(s.walk({Dir::Left, Dir::Right, Dir::Up, Dir::Down, Dir::Down, Dir::Left, Dir::Right}),
                ElementsAre("ok", "ok", "ok", "cancel", "cancel", "cancel", "cancel"));
    s.panel().setActive(false);
    EXPECT_EQ(s.at(), "bottomRight");
    // Opened again, the panel's focus is where it was left.
    s.panel().setActive(true);
    EXPECT_EQ(s.at(), "cancel");
}

TEST(UiFocus, ADefaultMarkStartsAPanelAndAFocusedButtonThatGoesPassesToItsNeighbour) {
    FocusScene s;
    s.b["cancel"]->entity().add<DefaultFocus>();
    s.panel().setActive(true);
    EXPECT_EQ(s.at(), "cancel");
    s.panel().setActive(false);
    s.walk({Dir::Down, Dir::Right});
    s.b["bottomRight"]->interactable = false;
    // From (780, 1000), topRight is 400 away, bottomLeft 480 and below about 555, so the nearest
    // one takes over.
    EXPECT_EQ(s.at(), "topRight");
    s.b["topRight"]->entity().setActive(false);
    EXPECT_EQ(s.at(), "topLeft");
}

TEST(UiFocus, AButtonCoveredWhereAFingerWouldTapItIsNoTarget) {
    struct Case {
        const char* what;
        RectPlacement cover;
        bool reachable;
    };
    const std::vector<Case> cases{
        {"covered whole", box(540, 500, 400, 200), false},
        {"covered at its centre only", box(540, 500, 60, 40), true},
        {"covered but for a corner", box(480, 470, 300, 120), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusScene s;
        s.w.createEntity("cover").add<Image>().rect = c.cover;
        std::vector<Button*> t = s.focus.targets();
        EXPECT_EQ(std::count(t.begin(), t.end(), s.b["below"]), c.reachable ? 1 : 0);
        // What focus may land on is what a tap at some point of it reaches.
        const glm::vec2 corner = s.b["below"]->rect.centre() + glm::vec2(105, 42);
        // The point is (645, 542), near the button's corner. It is outside the partial covers,
        // which end at x 570 and 630, but inside the whole one, which reaches (740, 600).
        EXPECT_EQ(buttonAt(s.w, corner) == s.b["below"], c.reachable);
    }
}

TEST(UiFocus, ActivatingIsATapOnTheFocusedButton) {
    FocusScene s;
    Button& b = *s.b["topLeft"];
    b.onPointerDown.push_back([&] { s.calls.push_back("down"); });
    b.onPointerUp.push_back([&] { s.calls.push_back("up"); });
    EXPECT_EQ(s.focus.activate(), &b);
    // The click action comes between the two pointer callbacks.
    EXPECT_THAT(s.calls, ElementsAre("down", "topLeft", "up"));
    // A mission's focus wants a panel: with none up, nothing is focused and nothing acts.
    s.focus.needsPanel = true;
    EXPECT_EQ(s.focus.activate(), nullptr);
    EXPECT_FALSE(s.focus.outline());
    s.panel().setActive(true);
    // Stops the test here if there is no outline, since the next line dereferences it.
    ASSERT_TRUE(s.focus.outline());
    EXPECT_EQ(s.focus.outline()->centre(), s.b["ok"]->rect.centre());
    s.focus.shown = false;
    EXPECT_FALSE(s.focus.outline()) << "a hidden focus is not drawn";
    EXPECT_EQ(s.focus.activate(), s.b["ok"]) << "but still there";
    EXPECT_EQ(s.calls.back(), "ok");
}

}  // namespace
}  // namespace iw::test
