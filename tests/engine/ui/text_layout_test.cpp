#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// Every character is half the size wide; lines are the size plus a fifth apart.
TextMetrics fixedWidth() {
    TextMetrics m;
    m.width = [](std::string_view text, int size) { return float(text.size()) * float(size) * 0.5f; };
    m.lineHeight = [](int size) { return float(size) * 1.2f; };
    return m;
}

std::vector<std::string> lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const LaidLine& l : layout.lines) out.push_back(l.text);
    return out;
}

TEST(TextLayout, WrapsBetweenWordsAndKeepsLineBreaks) {
    struct Case {
        const char* text;
        float width;  // at size 10 a character is 5 wide
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"one two three", 1000, {"one two three"}},
        {"one two three", 40, {"one two", "three"}},
        {"one two three", 20, {"one", "two", "three"}},
        {"first\nsecond line", 1000, {"first", "second line"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"unbreakable", 10, {"unbreakable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = wrapText(c.text, 10, c.width, fixedWidth());
        EXPECT_EQ(lines(layout), c.want);
        for (const LaidLine& l : layout.lines)
            EXPECT_EQ(std::string(c.text).substr(l.begin, l.text.size()), l.text);
    }
}

TEST(TextLayout, ALabelTooWideForItsButtonWrapsOrShrinksInsideTheMargin) {
    // 20 characters at 48 are 480 wide: too wide for a 400-wide button with its margins.
    const glm::vec2 tall{400, 200}, flat{400, 60};
    const TextLayout wrapped = fitText("WATCH AD TO CONTINUE", 48, tall, fixedWidth());
    EXPECT_EQ(wrapped.fontSize, 48);
    EXPECT_EQ(lines(wrapped), (std::vector<std::string>{"WATCH AD TO", "CONTINUE"}));
    // Two lines do not fit a flat button: the size shrinks until one does.
    const TextLayout shrunk = fitText("WATCH AD TO CONTINUE", 48, flat, fixedWidth());
    EXPECT_LT(shrunk.fontSize, 48);
    ASSERT_EQ(shrunk.lines.size(), 1u);
    EXPECT_LE(shrunk.lines[0].width, flat.x - 2.0f * textMargin(flat.x));
    EXPECT_LE(shrunk.height(), flat.y);
    // Nothing shrinks what already fits, and nothing shrinks below half its size.
    EXPECT_EQ(fitText("OK", 48, flat, fixedWidth()).fontSize, 48);
    EXPECT_EQ(fitText("MUCH TOO LONG FOR ANY BUTTON", 48, {100, 20}, fixedWidth()).fontSize, 24);
}

TEST(TextLayout, LinesAreCentredOnTheWidgetAndTypedTextKeepsItsPlace) {
    QuietWorld w;
    Text& text = w.createEntity("briefing").add<Text>();
    text.rect = RectPlacement{{0.5f, 0.5f}, 400, 400};  // centre (540, 960)
    text.fontSize = 20;                                 // characters 10 wide, lines 24 apart
    const std::string whole = "short\na much longer line";
    text.text = whole;
    const std::vector<PlacedLine> done = placeText(text, fixedWidth());
    ASSERT_EQ(done.size(), 2u);
    for (const PlacedLine& p : done)
        EXPECT_FLOAT_EQ(p.topLeft.x + float(p.text.size()) * 10.0f * 0.5f, 540.0f) << p.text;
    EXPECT_FLOAT_EQ(done[0].topLeft.y, 960.0f + 24.0f);
    EXPECT_FLOAT_EQ(done[1].topLeft.y, 960.0f);

    // Partway through typing, with its cursor: each shown line starts where the whole one does.
    text.typedText = whole;
    text.typingCursor = "_";
    text.text = "short\na mu_";
    const std::vector<PlacedLine> typing = placeText(text, fixedWidth());
    ASSERT_EQ(typing.size(), 2u);
    EXPECT_EQ(typing[0].text, "short");
    EXPECT_EQ(typing[1].text, "a mu_");
    EXPECT_EQ(typing[0].topLeft, done[0].topLeft);
    EXPECT_EQ(typing[1].topLeft, done[1].topLeft);

    // Text that is not a beginning of the typed text is laid out as itself.
    text.text = "other";
    const std::vector<PlacedLine> other = placeText(text, fixedWidth());
    ASSERT_EQ(other.size(), 1u);
    EXPECT_FLOAT_EQ(other[0].topLeft.x, 540.0f - 25.0f);
}

}  // namespace
}  // namespace iw::test
