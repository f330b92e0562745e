#include "server/replay_verifier.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "server/leaderboard_service.h"
#include "tests/support/live_leaderboard.h"
#include "tests/support/test_database.h"

namespace iw::test {
namespace {

const std::string kKey = "5d9b1f3c7e2a4b6d8f0a1c3e5b7d9f1a3c5e7b9d1f3a5c7e9b1d3f5a7c9e1b3d";

// A replay in the stand-in checker's form (tests/support/stand_in_replay_check.cpp): a zone that
// starts from `start` and makes `points`, sealed so that an edit of a line shows.
std::string standIn(long long start, long long points, long long frames = 100, const std::string& mode = "") {
    std::string text = "iw-stand-in-replay\nstart " + std::to_string(start) + "\npoints " + std::to_string(points) +
                       "\nframes " + std::to_string(frames) + "\n";
    if (!mode.empty()) text += "mode " + mode + "\n";
    return text + "seal " + std::to_string(start * 31 + points * 7 + frames) + "\n";
}

// A run of zones making `points` each, chained.
std::vector<std::string> run(const std::vector<long long>& points) {
    std::vector<std::string> out;
    long long total = 0;
    for (long long p : points) {
        out.push_back(standIn(total, p));
        total += p;
    }
    return out;
}

std::string edited(std::string replay, const std::string& from, const std::string& to) {
    replay.replace(replay.find(from), from.size(), to);
    return replay;
}

// The service with the stand-in checker, a short wall-clock cap and one or more check workers.
class ReplayVerification : public ::testing::TestWithParam<Backend> {
protected:
    void startService(bool requireReplay = false, int workers = 2, double wallSeconds = 10) {
        std::string skip;
        const std::string database = freshDatabase(GetParam(), skip);
        if (database.empty()) GTEST_SKIP() << skip;
        service = std::make_unique<LiveLeaderboard>(nullptr, database, [&](server::ServiceOptions& o) {
            o.replays.checker = IRONWING_STAND_IN_CHECKER;
            o.replays.workers = workers;
            o.replays.wallSeconds = wallSeconds;
            o.requireReplay = requireReplay;
            o.uploadsPerIdentifier = o.uploadsPerAddress = {0, 0};
        });
        ASSERT_GT(service->start(), 0);
        http = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        guid = http->Get("/authorize")->body;
    }
    httplib::Result upload(int score, const std::vector<std::string>& replays, const std::string& who = "",
                           const std::string& submission = "") {
        httplib::MultipartFormDataItems form = {{"publicKey", kKey, "", ""},
                                                {"username", "ACE", "", ""},
                                                {"score", std::to_string(score), "", ""},
                                                {"extra", " ", "", ""},
                                                {"userGuid", who.empty() ? guid : who, "", ""}};
        if (!submission.empty()) form.push_back({"submissionId", submission, "", ""});
        for (const std::string& r : replays) form.push_back({"replay", r, "zone.iwr", "application/octet-stream"});
        return http->Post("/entry/upload", form);
    }
    // The table row of `who` as /get serves it (null when there is none), once every check is over.
    nlohmann::json row(const std::string& who = "") {
        service->instance().verifier().waitIdle();
        auto res = http->Get("/get?publicKey=" + kKey + "&userGuid=" + (who.empty() ? guid : who));
        EXPECT_TRUE(res && res->status == 200);
        for (const auto& r : nlohmann::json::parse(res->body))
            if (r["UserGuid"] == (who.empty() ? guid : who)) return r;
        return nullptr;
    }
    std::string metrics() { return http->Get("/metrics")->body; }
    bool spoolEmpty() { return std::filesystem::is_empty(service->instance().verifier().spool()); }

    std::unique_ptr<LiveLeaderboard> service;
    std::unique_ptr<httplib::Client> http;
    std::string guid;
};

INSTANTIATE_TEST_SUITE_P(Backends, ReplayVerification, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return backendName(info.param); });

// A true run (three zones chained by the score carried between them) is answered at once, then
// checked: its entry carries the flag in /get and the mark on the public page, and the replay
// files are gone.
TEST_P(ReplayVerification, ATrueRunIsMarkedVerified) {
    startService();
    auto res = upload(1750, run({500, 250, 1000}));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    const nlohmann::json mine = row();
    ASSERT_FALSE(mine.is_null());
    EXPECT_EQ(mine["Score"], 1750);
    EXPECT_EQ(mine["Verified"], true);
    EXPECT_TRUE(spoolEmpty()) << "checked replays are removed";
    EXPECT_NE(metrics().find("ironwing_replay_checks_total{outcome=\"verified\"} 1"), std::string::npos);

    auto page = http->Get("/", {{"Accept", "text/html"}});
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<td class=\"verified\">&#10003;</td>"), std::string::npos) << page->body;
    // An upload without replays is taken as before, unverified.
    const std::string other = http->Get("/authorize")->body;
    ASSERT_EQ(upload(900, {}, other)->status, 200);
    EXPECT_EQ(row(other)["Verified"], false);
}

// Replays that do not prove the score leave the entry in the table unverified, whatever way they
// fail; a higher unverified upload later takes the flag away with the old score.
TEST_P(ReplayVerification, RunsThatDoNotProveTheScoreStayUnverified) {
    startService();
    const std::vector<std::string> truth = run({400, 600});
    const struct {
        const char* what;
        int score;
        std::vector<std::string> replays;
        const char* outcome;
    } cases[] = {
        {"a zone's points edited", 1000, {truth[0], edited(truth[1], "points 600", "points 6000")}, "diverged"},
        {"the submitted score differs", 1500, truth, "score_differs"},
        {"a damaged file", 1000, {truth[0], "iw-stand-in-replay\nstart 400\n"}, "damaged"},
        {"not a replay at all", 1000, {"\x7f" "ELF garbage"}, "damaged"},
        {"zones out of order", 1000, {truth[1], truth[0]}, "diverged"},
        {"over the frame cap", 400, {standIn(0, 400, 200'000)}, "capped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string who = http->Get("/authorize")->body;
        auto res = upload(c.score, c.replays, who);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << res->body;
        const nlohmann::json r = row(who);
        ASSERT_FALSE(r.is_null()) << "the entry is kept";
        EXPECT_EQ(r["Verified"], false);
        EXPECT_NE(metrics().find(std::string("ironwing_replay_checks_total{outcome=\"") + c.outcome + "\"} "),
                  std::string::npos);
    }
    ASSERT_EQ(upload(1000, truth)->status, 200);
    EXPECT_EQ(row()["Verified"], true);
    ASSERT_EQ(upload(1200, {})->status, 200);
    EXPECT_EQ(row()["Score"], 1200);
    EXPECT_EQ(row()["Verified"], false) << "the verified run was replaced by an unchecked one";
    EXPECT_TRUE(spoolEmpty());
}

// A checker that never ends is killed at the wall-clock cap; the one worker it held then goes on
// with the next upload's check.
TEST_P(ReplayVerification, AHangingCheckIsKilledAndThePoolGoesOn) {
    startService(false, 1, 0.5);
    const std::string stuck = http->Get("/authorize")->body;
    ASSERT_EQ(upload(300, {standIn(0, 300, 100, "hang")}, stuck)->status, 200);
    ASSERT_EQ(upload(700, run({700}))->status, 200);
    EXPECT_EQ(row()["Verified"], true);
    EXPECT_EQ(row(stuck)["Verified"], false);
    const std::string m = metrics();
    EXPECT_NE(m.find("ironwing_replay_checks_total{outcome=\"timed_out\"} 1"), std::string::npos) << m;
    EXPECT_NE(m.find("ironwing_replay_checks_total{outcome=\"verified\"} 1"), std::string::npos) << m;
    EXPECT_TRUE(spoolEmpty());
}

// Replays over the caps are refused with the reason before any check runs or anything is stored.
TEST_P(ReplayVerification, ReplaysOverTheCapsAreRefusedBeforeAnyCheck) {
    startService();
    const std::string zone = standIn(0, 10);
    const struct {
        const char* what;
        std::vector<std::string> replays;
        int status;
        const char* why;
    } cases[] = {
        {"one too many", std::vector<std::string>(server::kMaxReplays + 1, zone), 413, "at most 10 replays"},
        {"one too large", {zone, std::string(server::kMaxReplayBytes + 1, 'x')}, 413, "at most 262144 bytes"},
        {"an empty one", {zone, "", zone}, 400, "empty"},
    };
    for (const auto& c : cases) {
        auto res = upload(10, c.replays);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_NE(res->body.find(c.why), std::string::npos) << c.what << ": " << res->body;
    }
    EXPECT_TRUE(row().is_null()) << "nothing stored";
    EXPECT_EQ(metrics().find("ironwing_replay_checks_total{"), std::string::npos) << "nothing checked";
    EXPECT_TRUE(spoolEmpty());
    // The largest upload the caps allow is taken.
    ASSERT_EQ(upload(10, std::vector<std::string>(server::kMaxReplays, zone + std::string(200'000, '#')))->status, 200);
}

// With --require-replay only checked runs reach the tables: an upload without replays is refused,
// one with replays is held until its check passes, and dropped (and counted) when it fails. A
// resend of a held upload is stored once.
TEST_P(ReplayVerification, RequireReplayKeepsUncheckedRunsOutOfTheTables) {
    startService(true);
    auto bare = upload(500, {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 400);
    EXPECT_NE(bare->body.find("must carry the run's replays"), std::string::npos) << bare->body;

    const std::string cheat = http->Get("/authorize")->body;
    const std::vector<std::string> truth = run({200, 300});
    ASSERT_EQ(upload(9999, truth, cheat)->status, 200);
    const std::string id = "0e1d2c3b-4a59-4867-9f8e-7d6c5b4a3921";
    auto held = upload(500, truth, "", id);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, 200);
    EXPECT_NE(held->body.find("held"), std::string::npos) << held->body;
    ASSERT_EQ(upload(500, truth, "", id)->status, 200);   // its answer was lost: sent again

    const nlohmann::json mine = row();
    ASSERT_FALSE(mine.is_null());
    EXPECT_EQ(mine["Verified"], true);
    EXPECT_TRUE(row(cheat).is_null()) << "a failed check keeps the upload out";
    service->instance().verifier().waitIdle();
    EXPECT_EQ(service->store().entries({kKey, 0, 100, "", 0, 0}).size(), 1u);
    EXPECT_NE(metrics().find("ironwing_held_uploads_dropped_total 1"), std::string::npos);
}

TEST(ReplayVerifier, ACheckerThatCannotRunFailsTheCheck) {
    server::ReplayCheckLimits limits;
    limits.checker = "/nonexistent/ironwing-replay-check";
    server::ReplayVerifier verifier(limits);
    EXPECT_FALSE(verifier.checkerRunnable());
    server::SpooledReplays replays;
    ASSERT_TRUE(replays.begin(verifier.spool()));
    ASSERT_TRUE(replays.append("x", 1));
    EXPECT_EQ(server::runReplayChecker(limits, replays.files(), 0), server::ReplayOutcome::Failed);
    EXPECT_EQ(std::filesystem::status(verifier.spool()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "the spool is private";
    server::ServiceOptions options;
    options.database = ":memory:";
    options.replays = limits;
    options.requireReplay = true;
    EXPECT_THROW(server::LeaderboardService{options}, std::runtime_error) << "no checks to require";
}

}  // namespace
}  // namespace iw::test
