/*
 * Exercises a table that reads its entries from a leaderboard client once it is first shown, fills
 * its rows from the answer, and reads again after an upload has finished. The fake client records
 * each read and upload and holds it until the test answers, so a typical test steps a frame to
 * send the request, answers it, and steps another frame for the answer to reach the cells. That
 * second frame is needed: an answer changes no text by itself. The last tests connect the board to
 * the score form and to the recorded replays of a run.
 */
#include "game/frontend/leader_board.h"

#include <gtest/gtest.h>

#include "engine/replay/replay_file.h"
#include "game/mission/score_manager_two.h"
#include "game/replay/run_replays.h"
#include "game/services/saved_keys.h"
#include "tests/support/fake_leaderboard_client.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// The menu's leaderboard panel: a board with ten rows of placeholder cells.
struct BoardScene {
    // Must stay declared before client: members are initialised in declaration order, and the fake
    // is installed into this world.
    QuietWorld w;
    FakeLeaderboardClient& client = FakeLeaderboardClient::install(w);
    Entity* panel = nullptr;
    LeaderBoard* board = nullptr;

    explicit BoardScene(int rows = 10, bool panelShown = true) {
        World::BuildScope build(w);
        panel = &w.createEntity("showLeaderboardsIMG");
        board = &panel->add<LeaderBoard>();
        for (int i = 0; i < rows; ++i) {
            RichText& name = w.createEntity("name" + std::to_string(i), panel).add<RichText>();
            RichText& score = w.createEntity("score" + std::to_string(i), panel).add<RichText>();
            // Placeholders differ from the entries' names, name-3 against NAME3, so an untouched
            // row can be told from a filled one.
            name.text = "name-" + std::to_string(i);
            score.text = "score-" + std::to_string(i);
            board->names.push_back(name);
            board->scores.push_back(score);
        }
        // Done before the build scope closes, so a hidden panel is never active for a frame tick.
        panel->setActive(panelShown);
    }
    std::string name(int i) { return board->names[i]->text; }
    std::string score(int i) { return board->scores[i]->text; }
};

TEST(LeaderBoard, ReadsItsTableJustBeforeTheFirstFrameTick) {
    BoardScene s;
    EXPECT_TRUE(s.client.reads.empty());
    s.w.frames(1);
    ASSERT_EQ(s.client.reads.size(), 1u);
    EXPECT_EQ(s.client.reads[0].publicKey, s.board->publicLeaderboardKey);
    s.w.frames(30);
    EXPECT_EQ(s.client.reads.size(), 1u);  // once, not every frame
}

TEST(LeaderBoard, HiddenPanelReadsWhenFirstShown) {
    BoardScene s(10, false);
    s.w.frames(5);
    EXPECT_TRUE(s.client.reads.empty());
    s.panel->setActive(true);
    s.w.frames(1);
    EXPECT_EQ(s.client.reads.size(), 1u);
    // Hiding and showing the panel again must not cause a second read; the first showing used it
    // up.
    s.panel->setActive(false);
    s.panel->setActive(true);
    s.w.frames(1);
    EXPECT_EQ(s.client.reads.size(), 1u);
}

TEST(LeaderBoard, FillsTheRowsItHasEntriesForAndLeavesTheRest) {
    struct Case {
        int entries;
        int filled;
    };
    // Fewer entries than rows, more than rows, exactly as many, and none: the rows filled are the
    // smaller of the entry count and ten.
    for (Case c : {Case{3, 3}, Case{25, 10}, Case{10, 10}, Case{0, 0}}) {
        BoardScene s;
        s.w.frames(1);
        s.client.answerRead(rankedEntries(c.entries));
        EXPECT_EQ(s.name(0), "name-0") << "nothing before the answer reaches the frame";
        s.w.frames(1);
        for (int i = 0; i < 10; ++i) {
            if (i < c.filled) {
                EXPECT_EQ(s.name(i), "NAME" + std::to_string(i)) << c.entries << " entries, row " << i;
                EXPECT_EQ(s.score(i), std::to_string(1000 - i));
            } else {
                EXPECT_EQ(s.name(i), "name-" + std::to_string(i)) << c.entries << " entries, row " << i;
                EXPECT_EQ(s.score(i), "score-" + std::to_string(i));
            }
        }
    }
}

TEST(LeaderBoard, ScoresAreWrittenInPlainDecimal) {
    BoardScene s(3);
    s.w.frames(1);
    // Zero must appear as a digit instead of an empty cell, a negative score keeps its sign, and
    // seven digits get no separators.
    s.client.answerRead({{"A", 1234567, 0, "", 1, ""}, {"B", 0, 0, "", 2, ""}, {"C", -15, 0, "", 3, ""}});
    s.w.frames(1);
    EXPECT_EQ(s.score(0), "1234567");
    EXPECT_EQ(s.score(1), "0");
    EXPECT_EQ(s.score(2), "-15");
}

TEST(LeaderBoard, FailedReadKeepsTheTableAsItWas) {
    BoardScene s;
    s.w.frames(1);
    s.client.answerRead(rankedEntries(4));
    s.w.frames(1);
    // Starts a second read by hand, so the failure arrives at a table that already holds four
    // entries.
    s.board->GetLeaderboard();
    s.client.answerRead();  // a failed request hands over no entries
    s.w.frames(1);
    // Row 3 keeps the entry from the good read and row 4 its placeholder, so the failure neither
    // cleared nor refilled the table.
    EXPECT_EQ(s.name(3), "NAME3");
    EXPECT_EQ(s.name(4), "name-4");
}

TEST(LeaderBoard, UploadRefreshesTheTableWhateverTheStatus) {
    // Success, a refusal and no HTTP status at all: the refresh depends on the upload being
    // finished, not on its having worked.
    for (int status : {200, 201, 429, 0}) {
        BoardScene s;
        s.w.frames(1);
        // Settles the opening read with no entries, so that the next read counted can come only
        // from the upload.
        s.client.answerRead();
        s.w.frames(1);
        s.board->SetLeaderboardEntry("ACE", 4200);
        ASSERT_EQ(s.client.uploads.size(), 1u);
        EXPECT_EQ(s.client.uploads[0].publicKey, s.board->publicLeaderboardKey);
        EXPECT_EQ(s.client.uploads[0].username, "ACE");
        EXPECT_EQ(s.client.uploads[0].score, 4200);
        s.w.frames(3);
        EXPECT_EQ(s.client.reads.size(), 1u) << "no refresh before the upload has finished";
        s.client.answerUpload(status);
        s.w.frames(1);
        ASSERT_EQ(s.client.reads.size(), 2u) << "status " << status;
        s.client.answerRead({{"ACE", 4200, 0, " ", 1, ""}});
        s.w.frames(1);
        EXPECT_EQ(s.name(0), "ACE");
    }
}

TEST(LeaderBoard, EmptyNameSendsNothingAndDoesNotRefresh) {
    BoardScene s;
    s.w.frames(1);
    s.client.answerRead();
    s.w.frames(1);
    // An empty name stops before the client is called; with no upload to finish, the read count
    // stays at the opening one.
    s.board->SetLeaderboardEntry("", 300);
    s.w.frames(10);
    EXPECT_TRUE(s.client.uploads.empty());
    EXPECT_EQ(s.client.reads.size(), 1u);
}

TEST(LeaderBoard, EmptyKeySendsNothing) {
    BoardScene s;
    // Cleared before the first frame, because that is when the opening read would go out.
    s.board->publicLeaderboardKey.clear();
    s.w.frames(1);
    s.board->SetLeaderboardEntry("ACE", 1);
    s.w.frames(2);
    EXPECT_TRUE(s.client.reads.empty());
    EXPECT_TRUE(s.client.uploads.empty());
}

TEST(LeaderBoard, DefaultKeysAreSixtyFourLowercaseHexDigits) {
    // Built outside any world, which is enough to look at its default fields.
    LeaderBoard board;
    for (const std::string& key : {board.publicLeaderboardKey, board.ogPublicLeaderboardKey}) {
        EXPECT_EQ(key.size(), 64u);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    }
    EXPECT_NE(board.publicLeaderboardKey, board.ogPublicLeaderboardKey);
}

TEST(LeaderBoard, AnswerAfterTheBoardIsGoneIsDropped) {
    BoardScene s;
    s.w.frames(1);
    // Leaves two requests open at once, the opening read and this upload, so both kinds of answer
    // arrive after the panel is destroyed.
    s.board->SetLeaderboardEntry("ACE", 10);
    s.w.destroy(*s.panel);
    s.w.frames(1);
    s.client.answerRead(rankedEntries(3));
    s.client.answerUpload(200);
    s.w.frames(2);
    // The late upload answer would have caused a second read had the board still acted on it.
    EXPECT_EQ(s.client.reads.size(), 1u);
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST(LeaderBoard, MissingScoreCellIsOneLoggedSceneError) {
    BoardScene s(3);
    s.board->scores.pop_back();  // the scene gave fewer score cells than name cells
    s.w.frames(1);
    s.client.answerRead(rankedEntries(3));
    s.w.frames(1);
    // Row 2 has a name cell but no score cell: that costs one error in the log, while the rows
    // before it are filled as usual.
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 1);
    EXPECT_EQ(s.name(1), "NAME1");
    EXPECT_EQ(s.score(1), "999");
}

TEST(LeaderBoard, WithoutAClientTheTableKeepsItsTexts) {
    // No fake client is installed here, so neither the opening read nor the upload has anywhere to
    // go.
    QuietWorld w;
    Entity& panel = w.createEntity("showLeaderboardsIMG");
    LeaderBoard& board = panel.add<LeaderBoard>();
    RichText& cell = w.createEntity("name0", &panel).add<RichText>();
    cell.text = "---";
    board.names.push_back(cell);
    // The same cell serves as name and score, so a write to either column would change the one
    // text checked.
    board.scores.push_back(cell);
    w.frames(2);
    board.SetLeaderboardEntry("ACE", 1);
    w.frames(2);
    EXPECT_EQ(cell.text, "---");
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

TEST(LeaderBoard, ScoreSubmitEventUploadsTheUpperCasedName) {
    BoardScene s;
    Entity& form = s.w.createEntity("submitIMG");
    ScoreManagerTwo& submit = form.add<ScoreManagerTwo>();
    InputField& field = s.w.createEntity("inputName", &form).add<InputField>();
    RichText& total = s.w.createEntity("inputScore", &form).add<RichText>();
    field.setText("ace");
    total.text = "5150";
    submit.inputName = field;
    submit.inputScore = total;
    LeaderBoard* board = s.board;
    // Stands in for the scene's wiring: the form knows nothing of the board and passes name and
    // score through this event.
    submit.submitScoreEvent.push_back([board](const std::string& n, int sc) { board->SetLeaderboardEntry(n, sc); });
    s.w.frames(1);
    submit.SubmitScore();
    ASSERT_EQ(s.client.uploads.size(), 1u);
    // The field held "ace", so the form upper-cases the name before raising the event; the score
    // is the number read from the total's text.
    EXPECT_EQ(s.client.uploads[0].username, "ACE");
    EXPECT_EQ(s.client.uploads[0].score, 5150);
}

// A zone's replay as the recorder closes it: won, from `from` to `to` on the carried score.
Replay zoneRun(const std::string& scene, int from, int to) {
    Replay r;
    r.build = "test";
    r.scene = scene;
    // The score carried into the zone is stored as a saved value, apart from the final score: the
    // second run below starts at 1200, where the first ended.
    r.saved = {{std::string(keys::TrueScore), from}};
    r.frames = 10;
    r.outcome = ReplayOutcome::Victory;
    r.finalScore = to;
    return r;
}

TEST(LeaderBoard, AnUploadCarriesTheRunsReplaysInTheOrderPlayed) {
    BoardScene s;
    s.w.frames(1);
    RunReplays& run = RunReplays::of(s.w);
    run.add(zoneRun("SceneOne", 0, 1200));
    run.add(zoneRun("SceneTwo", 1200, 2900));
    s.board->SetLeaderboardEntry("ACE", 2900);
    ASSERT_EQ(s.client.uploads.size(), 1u);
    EXPECT_EQ(s.client.uploads[0].score, 2900);
    // The upload must carry the very files the run holds, in the same order; decoding the second
    // one then confirms that it is SceneTwo.
    EXPECT_EQ(s.client.uploads[0].replays, run.files());
    ASSERT_EQ(s.client.uploads[0].replays.size(), 2u);
    const ReplayRead second = decodeReplay(s.client.uploads[0].replays[1], std::size_t(Key::Count));
    // Stops the test if decoding failed, since the next line reads through the result.
    ASSERT_TRUE(second.replay) << second.error;
    EXPECT_EQ(second.replay->scene, "SceneTwo");

    // Without a recorded run the score goes alone, as before.
    BoardScene plain;
    plain.w.frames(1);
    plain.board->SetLeaderboardEntry("ACE", 100);
    ASSERT_EQ(plain.client.uploads.size(), 1u);
    // A new world has no runs added, so its upload holds a score and an empty replay list.
    EXPECT_TRUE(plain.client.uploads[0].replays.empty());
}

}  // namespace
}  // namespace iw::test
