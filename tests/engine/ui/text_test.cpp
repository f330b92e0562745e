/*
 * Checks that rich text hides its markup while plain text shows the same characters literally, and
 * pins down what counts as a tag.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(RichText, VisibleTextDropsMarkupButPlainTextKeepsIt) {
    QuietWorld w;
    Entity& e = w.createEntity("typewriter");
    Text& plain = e.add<Text>();
    RichText& rich = e.add<RichText>();
    // Both kinds on one entity: each lookup finds its own.
    EXPECT_EQ(e.get<Text>(), &plain);
    EXPECT_EQ(e.get<RichText>(), &rich);
    plain.text = rich.text = "<b>x</b>3";
    EXPECT_EQ(plain.visibleText(), "<b>x</b>3");
    EXPECT_EQ(rich.visibleText(), "x3");

    // A tag runs from "<" to the next ">", whatever lies between, even nothing. A "<" with no ">"
    // after it stays, so "1<2>3<4" loses "<2>" and keeps "<4".
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"PERSONAL BEST: 10", "PERSONAL BEST: 10"},
                                                         {"<color=#ff0000>+50</color>", "+50"},
                                                         {"a < b", "a < b"},
                                                         {"<>x", "x"},
                                                         {"1<2>3<4", "13<4"}};
    for (auto [in, out] : cases) EXPECT_EQ(stripMarkup(in), out) << in;
}

}  // namespace
}  // namespace iw::test
