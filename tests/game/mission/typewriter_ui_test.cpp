/*
 * Steps typewriterUI through whole frames and reads back the text it leaves in the widget. The
 * component is handed no widget: it finds one on its own entity, takes the text in the first
 * frame, empties the widget and types the text back. Settings therefore have to be in place before
 * the first step.
 */
#include "game/mission/typewriter_ui.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 16.0f;   // exact, so 0.125 s is two frames

TEST(typewriterUI, TypesItsOwnEntitysWidgetFromTheStartHook) {
    QuietWorld w;
    Text* plain;
    typewriterUI* typer;
    {
        World::BuildScope build(w);
        Entity& e = w.createEntity("briefing");
        plain = &e.add<Text>();
        plain->text = "AB";
        typer = &e.add<typewriterUI>();
        typer->timeBtwChars = 0.125f;
        typer->leadingChar = "_";
        typer->leadingCharBeforeDelay = true;
        typer->delayBeforeStart = 0.25f;
    }
    // Nothing happens before the start hook.
    EXPECT_EQ(plain->text, "AB");
    EXPECT_EQ(typer->writer, "");
    w.step(kFrame);   // frame 1: captured, emptied, cursor shown for the delay
    EXPECT_EQ(typer->writer, "AB");
    EXPECT_EQ(plain->text, "_");
    std::vector<std::string> seen{plain->text};
    // Twelve steps outlast the reveal: four frames of delay plus two for each letter make eight.
    // Only changes are kept, so the check covers the order of the texts, not their frames.
    for (int i = 0; i < 12; ++i) {
        w.step(kFrame);
        if (plain->text != seen.back()) seen.push_back(plain->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"_", "A_", "AB_", "AB"}));
}

TEST(typewriterUI, ThePlainWidgetIsTheOnlyOneTypedWhenBothArePresent) {
    struct Case {
        const char* how;
        bool plain, rich;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"rich only", false, true}, Case{"plain only", true, false}}) {
        SCOPED_TRACE(c.how);
        QuietWorld w;
        Text* plain = nullptr;
        RichText* rich = nullptr;
        {
            World::BuildScope build(w);
            Entity& e = w.createEntity("briefing");
            if (c.plain) (plain = &e.add<Text>())->text = "plain";
            if (c.rich) (rich = &e.add<RichText>())->text = "<b>rich</b>";
            e.add<typewriterUI>().timeBtwChars = 0.125f;
        }
        w.frames(2, kFrame);
        if (plain) {
            EXPECT_EQ(plain->text, "p");
            if (rich) {
                EXPECT_EQ(rich->text, "<b>rich</b>") << "the rich widget is left alone";
            }
        } else {
            // Markup is typed like any other character, so the tag's bracket comes first.
            EXPECT_EQ(rich->text, "<");
        }
        // The rich text has 11 characters, 22 frames at two each, so 40 frames finish every case.
        w.frames(40, kFrame);
        if (plain) {
            EXPECT_EQ(plain->text, "plain");
        } else {
            EXPECT_EQ(rich->text, "<b>rich</b>");
        }
    }
}

TEST(typewriterUI, AnEntityWithoutWidgetsDoesNothing) {
    QuietWorld w;
    w.createEntity("briefing").add<typewriterUI>();
    w.frames(5, kFrame);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw::test
