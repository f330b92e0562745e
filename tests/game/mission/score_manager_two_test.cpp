/*
 * Drives a score submission form and checks what reaches its listeners. A scene wires a name field
 * and a score text to the component and records every submitScoreEvent call, so the size of that
 * record tells whether a submission went out. Table rows each build a fresh scene, so no count
 * carries over from one row to the next.
 */
#include "game/mission/score_manager_two.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

struct Submitted {
    std::string name;
    int score;
};

// The submission form with a listener standing in for the leaderboard upload.
struct FormScene {
    QuietWorld w;
    ScoreManagerTwo* form = nullptr;
    std::vector<Submitted> submitted;

    FormScene(std::string name, std::string score) {
        Entity& panel = w.createEntity("submitIMG");
        form = &panel.add<ScoreManagerTwo>();
        InputField& field = w.createEntity("inputName", &panel).add<InputField>();
        field.setText(std::move(name));
        RichText& total = w.createEntity("inputScore", &panel).add<RichText>();
        total.text = std::move(score);
        form->inputName = field;
        form->inputScore = total;
        // The lambda captures this, so the scene has to stay where it was constructed: a copy or
        // move would still record into the original object.
        form->submitScoreEvent.push_back([this](const std::string& n, int s) { submitted.push_back({n, s}); });
    }
    const std::string& nameText() { return form->inputName->text; }
};

TEST(ScoreManagerTwo, SubmitsTheUpperCasedNameAndTheShownTotal) {
    struct Case {
        const char* typed;
        const char* upper;
    };
    // Non-ASCII letters take several bytes in UTF-8, so upper-casing byte by byte would fail these
    // rows. Characters without a single-character capital, such as ß, and the emoji are expected
    // back unchanged.
    const Case cases[] = {
        {"ace", "ACE"},
        {"", ""},                                      // an empty name goes out empty
        {"Pilot_7 x", "PILOT_7 X"},
        {"željko đorđević", "ŽELJKO ĐORĐEVIĆ"},
        {"čćšž", "ČĆŠŽ"},
        {"љубиша", "ЉУБИША"},
        {"émile ÿ ß", "ÉMILE Ÿ ß"},
        {"ace 🚀", "ACE 🚀"},
    };
    for (const Case& c : cases) {
        FormScene s(c.typed, "1250");
        s.form->SubmitScore();
        ASSERT_EQ(s.submitted.size(), 1u) << c.typed;
        EXPECT_EQ(s.submitted[0].name, c.upper);
        EXPECT_EQ(s.submitted[0].score, 1250);
        EXPECT_EQ(s.nameText(), c.upper);
    }
}

TEST(ScoreManagerTwo, ReadsTheTotalAsADecimalInt) {
    struct Case {
        const char* text;
        std::optional<int> score;
    };
    // The whole text must be one int, with blanks allowed only around it: 2147483647 passes, while
    // 2147483648 is refused rather than wrapped. The minimum is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"+5", 5},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"<b>12</b>", std::nullopt},
    };
    for (const Case& c : cases) {
        FormScene s("ace", c.text);
        s.form->SubmitScore();
        // This tests whether a score is expected, not its value, so the "0" row still takes the
        // first branch.
        if (c.score) {
            ASSERT_EQ(s.submitted.size(), 1u) << '"' << c.text << '"';
            EXPECT_EQ(s.submitted[0].score, *c.score) << '"' << c.text << '"';
        } else {
            EXPECT_TRUE(s.submitted.empty()) << '"' << c.text << '"';
            EXPECT_EQ(s.nameText(), "ACE");   // the name stays upper-cased
            EXPECT_TRUE(s.w.log().lines().empty());
        }
    }
}

TEST(ScoreManagerTwo, WithoutListenersSubmittingDoesNothingElse) {
    FormScene s("ace", "10");
    // Removes the scene's own recorder too, leaving the name field and the log as the evidence.
    s.form->submitScoreEvent.clear();
    s.form->SubmitScore();
    EXPECT_EQ(s.nameText(), "ACE");
    EXPECT_TRUE(s.w.log().lines().empty());
}

}  // namespace
}  // namespace iw::test
