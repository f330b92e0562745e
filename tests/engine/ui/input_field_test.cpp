/*
 * Checks how an input field accepts, cuts and reports text, counting characters rather than UTF-8
 * bytes. The fixture sets a limit of five and records each value the field reports, so refused
 * input shows up as a missing entry.
 */
#include "engine/ui/input_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

struct InputFieldTest : ::testing::Test {
    QuietWorld world;
    InputField& field = world.createEntity("name").add<InputField>();
    std::vector<std::string> seen;
    void SetUp() override {
        field.characterLimit = 5;
        field.onValueChanged.push_back([this](const std::string& t) { seen.push_back(t); });
    }
};

TEST_F(InputFieldTest, TypingStopsAtTheCharacterLimitCountedInCharacters) {
    EXPECT_TRUE(field.type("Zoë"));  // 3 characters, 4 bytes
    EXPECT_TRUE(field.type("ÅÅÅ"));  // only 2 fit
    EXPECT_FALSE(field.type("x"));
    EXPECT_EQ(field.text, "ZoëÅÅ");
    EXPECT_TRUE(field.backspace());  // removes the whole 2-byte character
    EXPECT_EQ(field.text, "ZoëÅ");
    field.setText("abcdefgh");
    EXPECT_EQ(field.text, "abcde");
    // Five edits give four entries, because the refused "x" changes nothing and is not reported.
    EXPECT_THAT(seen, ElementsAre("Zoë", "ZoëÅÅ", "ZoëÅ", "abcde"));
}

TEST_F(InputFieldTest, OnlyAnInteractableLiveFieldTakesTyping) {
    field.interactable = false;
    EXPECT_FALSE(field.type("a"));
    // Restored so that the refusals below come from the inactive entity alone.
    field.interactable = true;
    field.entity().setActive(false);
    EXPECT_FALSE(field.type("a"));
    EXPECT_FALSE(field.backspace());
    field.setText("bob");  // code may still set it
    EXPECT_EQ(field.text, "bob");
    EXPECT_EQ(characterCount("ZoëÅ"), 4);
}

}  // namespace
}  // namespace iw::test
