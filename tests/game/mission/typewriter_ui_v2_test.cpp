/*
 * Checks when typewriterUI_v2 takes its text, when it types it and what stops it. The Briefing
 * fixture applies a test's settings and lets its build scope close, which runs creation and
 * enabling, so a reveal can already have emptied the widget at frame 0. The start hook comes with
 * frame 1. From there tests either compare a whole timeline of changes or step to a chosen frame,
 * interfere and step on. Counted log lines show that an enable or a collision reached the
 * component.
 */
#include "game/mission/typewriter_ui_v2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/collider2d.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// 1/16 s is exact in binary, so 0.125 s between characters is exactly two frames and 0.25 s four.
constexpr float kFrame = 1.0f / 16.0f;

using Timeline = std::vector<std::pair<int, std::string>>;   // (frame, text) at each change

// A briefing panel: one typewriter with a plain and/or rich text widget on its own entity, and a
// solid box it can collide with.
struct Briefing {
    QuietWorld w;
    Entity* panel = nullptr;
    Entity* bumper = nullptr;
    typewriterUI_v2* typer = nullptr;
    Text* plain = nullptr;
    RichText* rich = nullptr;

    struct Setup {
        const char* plainText = nullptr;   // nullptr: no plain widget
        const char* richText = nullptr;    // nullptr: no rich widget
        // May be empty. Runs after the constructor's own defaults and so can override them,
        // timeBtwChars included.
        std::function<void(typewriterUI_v2&)> settings;
        bool collider = false;
    };

    explicit Briefing(const Setup& s) {
        // Holds back creation and enabling until the constructor ends. Without it the component
        // would take the text and act on startOnEnable before the settings below are made.
        World::BuildScope build(w);
        panel = &w.createEntity("briefing");
        if (s.plainText) {
            plain = &panel->add<Text>();
            plain->text = s.plainText;
        }
        if (s.richText) {
            rich = &panel->add<RichText>();
            rich->text = s.richText;
        }
        typer = &panel->add<typewriterUI_v2>();
        if (plain) typer->text = plain;
        if (rich) typer->tmpProText = rich;
        typer->timeBtwChars = 0.125f;
        if (s.settings) s.settings(*typer);
        if (s.collider) {
            panel->add<BoxCollider2D>(glm::vec2{1, 1}, false);
            bumper = &w.createEntity("bumper");
            bumper->transform.setPosition({5, 0, 0});
            bumper->add<BoxCollider2D>(glm::vec2{1, 1}, false);
        }
    }

    // With both widgets present this is the plain one, although the component takes its text from
    // the rich one.
    TextWidget& widget() { return plain ? static_cast<TextWidget&>(*plain) : *rich; }

    // The widget's text after the build and after each of `n` frames, kept where it changed.
    Timeline run(int n) {
        // The first entry is the state before any step of this run, so a change made on enabling
        // shows at frame 0.
        Timeline t{{int(w.frameCount()), widget().text}};
        for (int i = 0; i < n; ++i) {
            w.step(kFrame);
            if (widget().text != t.back().second) t.emplace_back(int(w.frameCount()), widget().text);
        }
        return t;
    }
    void frames(int n) { w.frames(n, kFrame); }
    int logged(const std::string& line) {
        int n = 0;
        for (const LogLine& l : w.log().lines())
            if (l.text == line && l.level == LogLevel::Info) ++n;
        return n;
    }
};

auto typeOnEnable(float delay, std::string cursor, bool cursorBeforeDelay) {
    // Captures by value: the parameters are gone by the time Briefing calls the returned function.
    return [=](typewriterUI_v2& t) {
        t.startOnEnable = true;
        t.delayBeforeStart = delay;
        t.leadingChar = cursor;
        t.leadingCharBeforeDelay = cursorBeforeDelay;
    };
}

// Traced for "AB" with a cursor: the delay ends at frame 4 and shows A_, B follows at frame 6, and
// the cursor goes at frame 8, after the last letter's own wait. Without a cursor nothing changes
// at frame 8, so that timeline ends at 6. The two-byte letter counts as one character and appears
// whole. In its literal the x after \x86 ends the escape because it is no hex digit; a letter from
// a to f there would be read as part of it.
TEST(typewriterUI_v2, RevealsOneCharacterPerIntervalBehindTheCursor) {
    struct Case {
        const char* how;
        const char* text;
        const char* cursor;
        bool cursorBeforeDelay;
        Timeline expected;
    };
    // Delay 0.25 s (4 frames), 0.125 s (2 frames) after each character.
    const Case cases[] = {
        {"cursor during the delay", "AB", "_", true, {{0, "_"}, {4, "A_"}, {6, "AB_"}, {8, "AB"}}},
        {"cursor only while typing", "AB", "_", false, {{0, ""}, {4, "A_"}, {6, "AB_"}, {8, "AB"}}},
        {"no cursor", "AB", "", true, {{0, ""}, {4, "A"}, {6, "AB"}}},
        {"empty text, cursor during the delay", "", "_", true, {{0, "_"}, {4, ""}}},
        {"empty text, no cursor", "", "_", false, {{0, ""}}},
        {"two-character cursor and a two-byte letter", "\xC4\x86x", "<|", false,
         {{0, ""}, {4, "\xC4\x86<|"}, {6, "\xC4\x86x<|"}, {8, "\xC4\x86x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Briefing b({.plainText = c.text, .settings = typeOnEnable(0.25f, c.cursor, c.cursorBeforeDelay)});
        EXPECT_EQ(b.typer->writer, c.text);
        EXPECT_EQ(b.run(20), c.expected);
    }
}

TEST(typewriterUI_v2, TakesTheTextAtCreationAndTheRichWidgetWins) {
    Briefing b({.plainText = "plain", .richText = "rich", .settings = typeOnEnable(0, "", false)});
    EXPECT_EQ(b.typer->writer, "rich");
    // Both widgets are emptied on enabling, before any frame, even though the text came from just
    // one of them.
    EXPECT_EQ(b.plain->text, "");
    EXPECT_EQ(b.rich->text, "");
    b.frames(1);
    // Two reveals of the same text run side by side, one per widget.
    EXPECT_EQ(b.plain->text, "r");
    EXPECT_EQ(b.rich->text, "r");
    b.frames(20);
    EXPECT_EQ(b.plain->text, "rich");
    EXPECT_EQ(b.rich->text, "rich");
}

TEST(typewriterUI_v2, AWidgetEmptyAtCreationRevealsNothingLater) {
    Briefing b({.plainText = "", .settings = {}});
    b.frames(1);
    // The text was taken at creation, when it was empty, so StartTypewriter wipes this string and
    // has nothing to type.
    b.plain->text = "written later";
    b.typer->StartTypewriter();
    EXPECT_EQ(b.plain->text, "");
    b.frames(20);
    EXPECT_EQ(b.plain->text, "");
}

TEST(typewriterUI_v2, TheTextIsReadWhenTheDelayEnds) {
    Briefing b({.plainText = "old", .settings = typeOnEnable(0.25f, "", false)});
    b.frames(2);
    // Frame 2 of a four-frame delay: the reveal has begun but not yet read writer, so the new
    // string is what gets typed.
    b.typer->writer = "new";
    b.frames(20);
    EXPECT_EQ(b.plain->text, "new");
}

TEST(typewriterUI_v2, ClearAtStartEmptiesOnceJustBeforeTheFirstTickAndTypingGoesOn) {
    auto settings = [](typewriterUI_v2& t) {
        typeOnEnable(0.25f, "_", true)(t);
        t.clearAtStart = true;
    };
    Briefing b({.plainText = "AB", .settings = settings});
    // The cursor shown by the reveal on enable is cleared by the start hook in frame 1; the reveal
    // itself keeps running.
    EXPECT_EQ(b.run(20), (Timeline{{0, "_"}, {1, ""}, {4, "A_"}, {6, "AB_"}, {8, "AB"}}));

    // Without startOnEnable the clear just empties the widget.
    Briefing idle({.plainText = "AB", .settings = [](typewriterUI_v2& t) { t.clearAtStart = true; }});
    EXPECT_EQ(idle.run(10), (Timeline{{0, "AB"}, {1, ""}}));
    // The clear in frame 1 spares the text taken at creation, so a later start can still type it.
    EXPECT_EQ(idle.typer->writer, "AB");
}

TEST(typewriterUI_v2, EachEnableLogsAndRestartsOnlyWithStartOnEnable) {
    for (bool startOnEnable : {true, false}) {
        SCOPED_TRACE(startOnEnable ? "startOnEnable" : "no startOnEnable");
        Briefing b({.plainText = "ABCDEF", .settings = [&](typewriterUI_v2& t) { t.startOnEnable = startOnEnable; }});
        EXPECT_EQ(b.logged("On Enable!"), 1);
        if (!startOnEnable) {
            EXPECT_EQ(b.plain->text, "ABCDEF");   // nothing types it
            b.typer->StartTypewriter();
        }
        b.frames(3);   // "A" at frame 1, "AB" at frame 3
        ASSERT_EQ(b.plain->text, "AB");

        // Deactivation stops the reveal where it is.
        b.panel->setActive(false);
        b.frames(20);
        EXPECT_EQ(b.plain->text, "AB");

        b.panel->setActive(true);
        EXPECT_EQ(b.logged("On Enable!"), 2);
        if (startOnEnable) {
            EXPECT_EQ(b.plain->text, "") << "starts over from an empty widget";
            b.frames(20);
            EXPECT_EQ(b.plain->text, "ABCDEF");
        } else {
            b.frames(20);
            EXPECT_EQ(b.plain->text, "AB");
        }
    }
}

TEST(typewriterUI_v2, DisablingTheComponentStopsTheReveal) {
    Briefing b({.plainText = "ABCDEF", .settings = typeOnEnable(0, "", false)});
    b.frames(3);
    // The entity stays active here; disabling the component alone is enough to end the reveal.
    b.typer->setEnabled(false);
    b.frames(20);
    EXPECT_EQ(b.plain->text, "AB");
}

TEST(typewriterUI_v2, SolidCollisionsStartTypingAndTheirEndCompletesOrClears) {
    struct Case {
        const char* how;
        bool startOnCollision;
        typewriterUI_v2::options onExit;
        const char* typedBeforeExit;   // after the collision began and 3 more frames
        const char* afterExit;
    };
    const Case cases[] = {
        {"start, complete", true, typewriterUI_v2::options::complete, "AB", "ABCDEF"},
        {"start, clear", true, typewriterUI_v2::options::clear, "AB", ""},
        {"no start, complete", false, typewriterUI_v2::options::complete, "", "ABCDEF"},
        {"no start, clear", false, typewriterUI_v2::options::clear, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Briefing b({.plainText = "ABCDEF",
                    .settings =
                        [&](typewriterUI_v2& t) {
                            // Leaves the widget empty before the contact, so a full text in the
                            // cases without a start can come from nowhere but the exit.
                            t.clearAtStart = true;
                            t.startOnCollision = c.startOnCollision;
                            t.collisionExitOptions = c.onExit;
                        },
                    .collider = true});
        b.frames(2);
        ASSERT_EQ(b.plain->text, "");
        EXPECT_EQ(b.logged("Collision!"), 0);

        b.bumper->transform.setPosition({0.5f, 0, 0});   // any entity: there is no tag filter
        // The contact may need a few frames to be reported, so frames run one by one until it is
        // logged, five at most. The three frames after that are then counted from the collision
        // itself.
        int frames = 0;
        while (b.logged("Collision!") == 0 && frames++ < 5) b.frames(1);
        ASSERT_EQ(b.logged("Collision!"), 1);
        b.frames(3);
        EXPECT_EQ(b.plain->text, c.typedBeforeExit);

        b.bumper->transform.setPosition({5, 0, 0});
        // Two more frames of typing would reach ABC at most, so the whole text shows that complete
        // fills in the rest at once.
        b.frames(2);
        EXPECT_EQ(b.plain->text, c.afterExit);
        b.frames(20);
        EXPECT_EQ(b.plain->text, c.afterExit) << "typing stopped with the collision's end";
    }
}

TEST(typewriterUI_v2, TypingWaitsInScaledTime) {
    Briefing b({.plainText = "ABCDEF", .settings = typeOnEnable(0, "", false)});
    b.frames(3);
    ASSERT_EQ(b.plain->text, "AB");
    b.w.setTimeScale(0);
    // At normal speed the four letters left would need eight frames; with the scale at 0 the wait
    // does not advance in thirty.
    b.frames(30);
    EXPECT_EQ(b.plain->text, "AB");
    b.w.setTimeScale(1);
    b.frames(30);
    EXPECT_EQ(b.plain->text, "ABCDEF");
}

}  // namespace
}  // namespace iw::test
