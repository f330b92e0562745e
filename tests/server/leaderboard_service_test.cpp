/*
 * Exercises the leaderboard service over plain HTTP and, where the answer alone proves too little,
 * looks into the store of the same running service. The main fixture runs its tests per database
 * backend: it asks for a fresh database, starts a service on it and connects a client, through
 * which small helpers send requests. An identifier has to be registered, by /authorize or directly
 * in the store, before an upload with it is taken. Rows written straight to the store carry dates
 * the test chooses and spend no request budget. A second fixture puts two services on one
 * database, and the closing tests use store and service objects without HTTP.
 */
#include "server/leaderboard_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/support/live_leaderboard.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_database.h"
#include "tests/support/upload_storm.h"

#include <unistd.h>

namespace iw::test {
namespace {

// 64 lower-case hex digits, the form a publicKey must have: UploadRejectsBadInput shows upper
// case, 63 digits or a letter past f answered with 400.
const std::string kKey = "924ee0549d5f00eee50e3cbbfd2948a066e595598823c1d3a686a964ec4a6b83";
// Also a valid key, since 'a' is a hex digit, so it names a second table. Tests use it to show
// that the entries of one table do not reach another.
const std::string kOtherKey = std::string(64, 'a');

// The score is text, so that a test can send what is no number, such as "12a" or nothing. The two
// empty strings in an item are its file name and content type, which a plain form field does not
// have.
httplib::MultipartFormDataItems uploadForm(const std::string& key, const std::string& name, const std::string& score,
                                           const std::string& guid, const std::string& extra = " ") {
    return {{"publicKey", key, "", ""}, {"username", name, "", ""}, {"score", score, "", ""},
            {"extra", extra, "", ""},   {"userGuid", guid, "", ""}};
}

// The service over plain HTTP on the loopback address, with an HTTP client of its own, on a fresh
// database of each backend.
class LeaderboardServiceTest : public ::testing::TestWithParam<Backend> {
protected:
    // An empty database name means this backend cannot be used here, and `skip` says why. A skip
    // or a failed ASSERT in SetUp keeps the test body from running, so the bodies may use
    // `service` and `http` without checking them.
    void SetUp() override {
        std::string skip;
        const std::string database = freshDatabase(GetParam(), skip);
        if (database.empty()) GTEST_SKIP() << skip;
        service = std::make_unique<LiveLeaderboard>(nullptr, database);
        ASSERT_GT(service->start(), 0);
        http = std::make_unique<httplib::Client>("127.0.0.1", service->port());
    }
    // Spends one of the new identifiers that the client's address may ask for, so tests that need
    // many users register them through the store. A wrong status is recorded as a failure and the
    // body still returned; "" comes back when there was no answer.
    std::string authorize() {
        auto res = http->Get("/authorize");
        EXPECT_TRUE(res && res->status == 200);
        return res ? res->body : std::string();
    }
    // Returns the HTTP status, or 0 when no answer came, which matches no status a test expects.
    int upload(const std::string& name, int score, const std::string& guid, const std::string& key = kKey) {
        auto res = http->Post("/entry/upload", uploadForm(key, name, std::to_string(score), guid));
        return res ? res->status : 0;
    }
    // The query goes into the URL as it stands, so the caller must percent-encode what needs it.
    // An empty query leaves a trailing "&", which the service accepts. After a wrong status the
    // body is still parsed, and one that is not JSON ends the test with an exception.
    nlohmann::json table(const std::string& query, const std::string& key = kKey) {
        auto res = http->Get("/get?publicKey=" + key + "&" + query);
        EXPECT_TRUE(res && res->status == 200) << query << (res ? res->body : "");
        return res ? nlohmann::json::parse(res->body) : nlohmann::json();
    }
    // Keeps the order of the rows, so comparing the result with a list checks the ranking as well
    // as who is in the table.
    std::vector<std::string> names(const nlohmann::json& t) {
        std::vector<std::string> out;
        for (auto& e : t) out.push_back(e["Username"]);
        return out;
    }

    // Declared before `http`: members are destroyed in reverse order, so the client is gone before
    // the service it talks to.
    std::unique_ptr<LiveLeaderboard> service;
    std::unique_ptr<httplib::Client> http;
};

// The lambda puts the backend's name into the test name in place of a bare index, so a failure
// shows which database it happened on.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardServiceTest, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return backendName(info.param); });

// The 36 characters are a UUID's 32 hex digits and four hyphens. Index 14 comes after 8 + 1 + 4 +
// 1 characters, at the start of the third group, where '4' marks a random UUID. Both identifiers
// must be in the store as soon as they are issued, before an upload uses them.
TEST_P(LeaderboardServiceTest, AuthorizeIssuesAFreshRandomIdentifierEachTime) {
    const std::string a = authorize(), b = authorize();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(a[14], '4');
    EXPECT_TRUE(service->store().hasUser(a));
    EXPECT_TRUE(service->store().hasUser(b));
}

// The fixed dates 1000 to 3000 are seconds just after 1970, yet their rows come back: timePeriod=0
// sets no limit on age, as an empty username sets no filter.
TEST_P(LeaderboardServiceTest, TableIsInRankOrderAndShowsOnlyTheReadersOwnIdentifier) {
    const std::string me = authorize();
    for (const char* g : {"g1", "g2", "g3"}) service->store().addUser(g, 0);
    service->store().upload(kKey, "g1", "LATE", 500, "", 2000);
    service->store().upload(kKey, "g2", "EARLY", 500, "", 1000);  // same score, earlier: ranks first
    service->store().upload(kKey, "g3", "TOP", 900, "x", 3000);
    // This score would lead the list below if the two tables were mixed.
    service->store().upload(kOtherKey, "g3", "ELSEWHERE", 99999, "", 3000);
    ASSERT_EQ(upload("ME", 100, me), 200);

    const nlohmann::json t = table("userGuid=" + me + "&skip=0&take=0&username=&timePeriod=0");
    EXPECT_EQ(names(t), (std::vector<std::string>{"TOP", "EARLY", "LATE", "ME"}));
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i]["Rank"], int(i) + 1);
    EXPECT_EQ(t[0]["Score"], 900);
    EXPECT_EQ(t[0]["Date"], 3000);
    EXPECT_EQ(t[0]["Extra"], "x");
    // Another user's identifier is blanked, not left out, so a reader finds the field in these
    // rows too. Whoever knows an identifier can upload, rename and delete under it.
    EXPECT_EQ(t[0]["UserGuid"], "");
    EXPECT_EQ(t[3]["UserGuid"], me);
    EXPECT_EQ(t[3]["Extra"], " ");
}

// The game reads with take 0: a table of 12,000 entries answers with its top page, best first,
// small enough for any client.
TEST_P(LeaderboardServiceTest, TakeZeroAnswersTheTopPageOfALargeTable) {
    // Goes through the store because over HTTP the budgets would stop it long before 12,000. The
    // scores rise with i, so the best entry is the last one written and insertion order cannot
    // pass for rank order.
    for (int i = 0; i < 12000; ++i) {
        const std::string g = "u" + std::to_string(i);
        service->store().addUser(g, 0);
        service->store().upload(kKey, g, "P" + std::to_string(i), i, "", 1000);
    }
    const nlohmann::json top = table("skip=0&take=0");
    ASSERT_EQ(top.size(), std::size_t(server::kTopPage));
    EXPECT_EQ(top[0]["Score"], 11999);
    EXPECT_EQ(top[0]["Rank"], 1);
    // With rank 1 in front and the page size as the last rank, the page is the head of the table,
    // not some other run of rows.
    EXPECT_EQ(top.back()["Rank"], server::kTopPage);
    EXPECT_EQ(table("skip=0&take=500").size(), 500u) << "an explicit page size is kept";
}

TEST_P(LeaderboardServiceTest, PagingNameFilterAndTimePeriod) {
    // Read once, so that the six dates are measured from the same instant. The entries are 0, 3,
    // 6, 9, 12 and 15 days old: a period of 7 days keeps the first three, one of 1 day just the
    // first.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    for (int i = 0; i < 6; ++i) {
        const std::string g = "g" + std::to_string(i);
        service->store().addUser(g, 0);
        // Scores 600, 500, ...; entry i made i * 3 days ago.
        service->store().upload(kKey, g, "P" + std::to_string(i), 600 - 100 * i, "", now - i * 3 * 86400);
    }
    EXPECT_EQ(names(table("skip=1&take=2")), (std::vector<std::string>{"P1", "P2"}));
    // take=0 works together with skip: of six rows, skipping four leaves the last two.
    EXPECT_EQ(names(table("skip=4&take=0")), (std::vector<std::string>{"P4", "P5"}));
    EXPECT_EQ(names(table("timePeriod=7")), (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_EQ(names(table("timePeriod=1")), (std::vector<std::string>{"P0"}));
    const nlohmann::json one = table("username=P3");
    ASSERT_EQ(one.size(), 1u);
    // P3 has 300 points, behind 600, 500 and 400. The rank is its place in the whole table, not in
    // the filtered answer, where it would be 1.
    EXPECT_EQ(one[0]["Rank"], 4) << "a filtered row keeps its place in the table";
    // A table nobody has uploaded to is an empty list with status 200, not an error.
    EXPECT_TRUE(table("", kOtherKey).empty());
}

// A lower score is answered with 200 like a higher one, so the status does not tell whether the
// entry changed; the store has to be asked. The name sent with the lower score is dropped along
// with it.
TEST_P(LeaderboardServiceTest, UploadKeepsEachUsersBestEntry) {
    const std::string me = authorize();
    ASSERT_EQ(upload("ACE", 100, me), 200);
    ASSERT_EQ(upload("ACE2", 50, me), 200);  // lower: the entry stays as it was
    auto e = service->store().entryOf(kKey, me);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->score, 100);
    EXPECT_EQ(e->username, "ACE");
    ASSERT_EQ(upload("ACE3", 150, me), 200);  // higher: replaces name, score and date
    e = service->store().entryOf(kKey, me);
    EXPECT_EQ(e->score, 150);
    EXPECT_EQ(e->username, "ACE3");
    EXPECT_EQ(table("").size(), 1u);
    ASSERT_EQ(upload("ACE", 10, me, kOtherKey), 200);  // another table holds its own entry
    EXPECT_EQ(service->store().entryOf(kOtherKey, me)->score, 10);
}

// An upload that comes again with the submission id of one already taken (its answer was lost on
// the way back) answers 200 and changes nothing; ids belong to one user each.
TEST_P(LeaderboardServiceTest, ARepeatedSubmissionIdIsTakenOnce) {
    const std::string me = authorize(), other = authorize();
    // Sends an ordinary upload form with a submissionId added; the result is the status, or 0
    // without an answer.
    auto send = [&](const std::string& guid, int score, const std::string& id) {
        httplib::MultipartFormDataItems form = uploadForm(kKey, "ACE", std::to_string(score), guid);
        form.push_back({"submissionId", id, "", ""});
        auto res = http->Post("/entry/upload", form);
        return res ? res->status : 0;
    };
    const std::string id = "7d0c2f1e-5a44-4b0e-9c3d-0f6f2b8a1e55";
    ASSERT_EQ(send(me, 300, id), 200);
    const auto first = service->store().entryOf(kKey, me);
    ASSERT_TRUE(first);

    // The same id with a higher score: still 200, and the entry stays as the first upload left it.
    EXPECT_EQ(send(me, 900, id), 200);
    // 900 would beat 300, so nothing but the repeated id can have kept the entry as it was. A
    // lower second score would prove nothing, because the best-entry rule would discard it anyway.
    EXPECT_EQ(service->store().entryOf(kKey, me)->score, 300);
    EXPECT_EQ(service->store().entryOf(kKey, me)->date, first->date);
    // Another id of the same user is a new upload; the same id from another user is that user's.
    EXPECT_EQ(send(me, 900, "second"), 200);
    EXPECT_EQ(service->store().entryOf(kKey, me)->score, 900);
    EXPECT_EQ(send(other, 500, id), 200);
    EXPECT_EQ(service->store().entryOf(kKey, other)->score, 500);
    // Without an id an upload is taken as before; a malformed id is refused with the reason.
    EXPECT_EQ(upload("ACE", 950, me), 200);
    EXPECT_EQ(service->store().entryOf(kKey, me)->score, 950);
    // An empty id, one of 65 characters and one with a blank. They are sent with 999, which beats
    // the stored 950, so an upload taken by mistake would show in the check after the loop.
    for (const std::string& bad : {std::string(), std::string(65, 'a'), std::string("has space")}) {
        auto res = http->Post("/entry/upload", [&] {
            auto form = uploadForm(kKey, "ACE", "999", me);
            form.push_back({"submissionId", bad, "", ""});
            return form;
        }());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << "'" << bad << "'";
        EXPECT_NE(res->body.find("submissionId"), std::string::npos) << res->body;
    }
    EXPECT_EQ(service->store().entryOf(kKey, me)->score, 950);
}

// Names are normalised (compatibility forms composed, white space trimmed) and checked; an accepted
// name is stored and served back exactly as normalised; a refused one says why.
TEST_P(LeaderboardServiceTest, NamesAreNormalisedAndCheckedBeforeTheyAreStored) {
    struct Case {
        std::string sent;
        int status;
        std::string stored;   // when taken; else a word of the reason
    };
    // Trimming comes before the length check: 32 letters and three blanks are 35 characters as
    // sent but pass, while 33 letters do not. The same order turns a name of blanks into an empty
    // one, and that is the reason given.
    const Case cases[] = {
        {"  ACE  ", 200, "ACE"},
        {"\uFF21\uFF23\uFF25", 200, "ACE"},                   // full-width letters
        {"Zoe\u0301", 200, "Zo\u00E9"},                        // e + combining acute composes
        {"\u017DELJKO", 200, "\u017DELJKO"},
        {std::string(32, 'N') + "   ", 200, std::string(32, 'N')},
        {"   ", 400, "empty"},
        {std::string(33, 'N'), 400, "longer"},
        {"A\u202EB", 400, "direction"},                         // right-to-left override
        {"A\u2066B", 400, "direction"},                         // isolate
        {"a\u0301\u0302\u0303\u0304", 400, "combining"},     // a flood of marks on one letter
        {"A\x1B[31mB", 400, "control"},                        // a terminal escape
        {"\xC3\x28", 400, "UTF-8"},
    };
    // Writes each byte as %XX, letters included, so the query carries the name unchanged: 'A' is
    // 0x41 and becomes "%41". The loop variable is unsigned because a UTF-8 byte such as 0xC3
    // could be negative as a plain char, and its shifted value would then index before `hex`.
    auto encoded = [](const std::string& text) {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char ch : text) {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 0x0F];
        }
        return out;
    };
    int n = 0;
    for (const Case& c : cases) {
        // A user per case, so that no case meets the best entry or the spent upload budget of
        // another.
        const std::string guid = "name-test-" + std::to_string(n);
        service->store().addUser(guid, 0);
        // `guid` was built from n before this increment, so the first case is name-test-0 and
        // uploads score 1.
        auto res = http->Post("/entry/upload", uploadForm(kKey, c.sent, std::to_string(++n), guid));
        ASSERT_TRUE(res) << c.stored;
        EXPECT_EQ(res->status, c.status) << c.stored << ": " << res->body;
        if (c.status == 200) {
            EXPECT_EQ(service->store().entryOf(kKey, guid)->username, c.stored);
            // Several users end up stored as ACE, so the filter may find more than one row, and
            // the loop below holds them all to the same spelling.
            const nlohmann::json row = table("username=" + encoded(c.stored));
            ASSERT_FALSE(row.empty()) << c.stored;
            for (const auto& r : row) EXPECT_EQ(r["Username"].get<std::string>(), c.stored);
        } else {
            EXPECT_NE(res->body.find(c.stored), std::string::npos) << res->body;
        }
    }
}

// A body that is too large, chunked or of no stated length is refused from its headers alone:
// the answer comes while the body has not been sent.
TEST_P(LeaderboardServiceTest, OversizedAndUnstatedBodiesAreRefusedBeforeTheBodyIsRead) {
    const struct {
        const char* what;
        std::string headers;
        const char* status;
    } cases[] = {
        {"100 MB announced", "Content-Length: 100000000\r\nContent-Type: multipart/form-data; boundary=x\r\n",
         "HTTP/1.1 413"},
        {"chunked", "Transfer-Encoding: chunked\r\nContent-Type: multipart/form-data; boundary=x\r\n", "HTTP/1.1 411"},
        {"no length", "Content-Type: multipart/form-data; boundary=x\r\n", "HTTP/1.1 411"},
    };
    // The raw connection sends the headers and the blank line after them but no body, so a service
    // that waited for the body would give no status here. Twelve characters are compared because
    // "HTTP/1.1 413" is that long; the reason phrase is left open.
    for (const auto& c : cases) {
        RawConnection raw(service->port());
        ASSERT_TRUE(raw.connected);
        raw.send("POST /entry/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers + "\r\n");
        EXPECT_EQ(raw.statusLine().substr(0, 12), c.status) << c.what;
    }
    // The size limit holds on a route that needs no body as well, or a read could announce 100 MB
    // and be waited for.
    RawConnection bodyOnARead(service->port());
    bodyOnARead.send("GET /get?publicKey=" + kKey + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000000\r\n\r\n");
    EXPECT_EQ(bodyOnARead.statusLine().substr(0, 12), "HTTP/1.1 413") << "a read announcing a body";
    std::string many = "GET /get?publicKey=" + kKey + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The `<=` makes one padding header more than kMaxHeaders, so the request is over the limit
    // even before Host is counted.
    for (std::size_t i = 0; i <= server::kMaxHeaders; ++i) many += "X-Pad-" + std::to_string(i) + ": 1\r\n";
    RawConnection flood(service->port());
    flood.send(many + "\r\n");
    EXPECT_EQ(flood.statusLine().substr(0, 12), "HTTP/1.1 431");
    EXPECT_TRUE(service->store().hasUser(authorize())) << "the service goes on serving";
}

// Connections that stay silent cannot hold the workers: with 50 of them open (an idle connection is
// kept for 5 s) a normal client is still answered, within a wait well under those 5 s.
TEST_P(LeaderboardServiceTest, SlowConnectionsDoNotHoldTheWorkers) {
    // The vector owns the connections and so keeps them open while the normal client asks; as
    // locals of the loop they would be gone by then.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawConnection>(service->port()));
        ASSERT_TRUE(slow.back()->connected);
    }
    slow.back()->send("GET /get?publicKey=");   // and one whose request line never ends
    httplib::Client normal("127.0.0.1", service->port());
    // Three seconds is less than the 5 s an idle connection is kept, so an answer that came only
    // after the silent ones had timed out would fail the test.
    normal.set_connection_timeout(3, 0);
    normal.set_read_timeout(3, 0);
    auto res = normal.Get("/get?publicKey=" + kKey);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
}

// Budgets per identifier and per address: a burst of uploads from one identifier, or of new
// identifiers from one address, meets 429 with the seconds to wait.
TEST_P(LeaderboardServiceTest, RapidUploadsAndIdentifierRequestsMeetTheRateLimits) {
    const std::string me = authorize();
    int accepted = 0, limited = 0;
    std::string retryAfter;
    for (int i = 0; i < 300; ++i) {
        auto res = http->Post("/entry/upload", uploadForm(kKey, "ACE", std::to_string(i), me));
        ASSERT_TRUE(res);
        if (res->status == 200) ++accepted;
        if (res->status == 429) {
            ++limited;
            retryAfter = res->get_header_value("Retry-After");
        }
    }
    // The identifier's budget has to be the one that runs out first; an address budget with a
    // smaller burst would end the accepted uploads sooner. The remaining uploads must be 429, so
    // another status among the 300 breaks the second count.
    EXPECT_EQ(accepted, int(server::ServiceOptions{}.uploadsPerIdentifier.burst));
    EXPECT_EQ(limited, 300 - accepted);
    EXPECT_GE(std::stoi(retryAfter), 1);

    // Starts at 1 because `me` above already took one identifier from this address. That makes 51
    // requests in all: were the burst 20, the loop would be granted 19 and refused 31, which is 51
    // - 20.
    int identifiers = 1, refused = 0;
    for (int i = 0; i < 50; ++i) {
        auto res = http->Get("/authorize");
        ASSERT_TRUE(res);
        identifiers += res->status == 200;
        refused += res->status == 429;
    }
    EXPECT_EQ(identifiers, int(server::ServiceOptions{}.authorizePerAddress.burst));
    EXPECT_EQ(refused, 51 - identifiers);
}

// Operating it: the health route, the metrics in the exposition format (requests by route and
// status, latencies, refusals by reason) and one log line per request without its query string.
TEST(LeaderboardServiceOperations, HealthMetricsAndRequestLog) {
    // Declared before the service so that they outlive it, as the log callback holds references to
    // both. The callback can run on a thread of the service, hence the lock here and around the
    // reads below.
    std::vector<std::string> lines;
    std::mutex linesLock;
    LiveLeaderboard service(nullptr, ":memory:", [&](server::ServiceOptions& o) {
        o.requestLog = [&](const std::string& line) {
            std::lock_guard hold(linesLock);
            lines.push_back(line);
        };
    });
    ASSERT_GT(service.start(), 0);
    httplib::Client http("127.0.0.1", service.port());
    // One connection: its requests are served, counted and logged in turn. (On a connection each,
    // a request's count and log line could still be on their way when the next one is answered.)
    http.set_keep_alive(true);
    auto health = http.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const std::string guid = http.Get("/authorize")->body;
    EXPECT_EQ(http.Get("/get?publicKey=" + kKey + "&userGuid=" + guid)->status, 200);
    EXPECT_EQ(http.Get("/get?publicKey=bad")->status, 400);
    // "nobody" was not issued by /authorize, so this upload is refused with 401 and counted as
    // unknown_user, while the bad key before it counts as bad_input.
    EXPECT_EQ(http.Post("/entry/upload", uploadForm(kKey, "ACE", "5", "nobody"))->status, 401);

    auto metrics = http.Get("/metrics");
    ASSERT_TRUE(metrics);
    // rfind with position 0 tests for a prefix, so a parameter after the version, such as a
    // charset, is allowed.
    EXPECT_EQ(metrics->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    const std::string& m = metrics->body;
    for (const char* line : {"ironwing_requests_total{route=\"/get\",status=\"200\"} 1",
                             "ironwing_requests_total{route=\"/get\",status=\"400\"} 1",
                             "ironwing_requests_total{route=\"/authorize\",status=\"200\"} 1",
                             "ironwing_request_seconds_count{route=\"/get\"} 2",
                             "ironwing_refusals_total{reason=\"bad_input\"} 1",
                             "ironwing_refusals_total{reason=\"unknown_user\"} 1"})
        EXPECT_NE(m.find(line), std::string::npos) << line << "\n" << m;
    // Histogram buckets are cumulative, so the +Inf bucket must equal the route's count: two
    // reads, one answered 200 and one 400.
    EXPECT_NE(m.find("ironwing_request_seconds_bucket{route=\"/get\",le=\"+Inf\"} 2"), std::string::npos);

    std::lock_guard hold(linesLock);
    // Five requests came before /metrics. The line for /metrics itself may not have been written
    // yet, so the check asks for at least five, not an exact number.
    ASSERT_GE(lines.size(), 5u);
    // Searching inside the line leaves room for something before the address, and the blank after
    // 200 requires that more follows the status.
    EXPECT_NE(lines[0].find("127.0.0.1 GET /healthz 200 "), std::string::npos) << lines[0];
    for (const std::string& line : lines) EXPECT_EQ(line.find(guid), std::string::npos) << "no identifier in " << line;
}

// Behind a proxy every request comes from the proxy: a trusted proxy's X-Forwarded-For names the
// client (so each client has a budget of its own); from anyone else the header changes nothing.
TEST(LeaderboardServiceOperations, OnlyATrustedProxyNamesTheClient) {
    // Both rounds send the same 3 * burst requests from the same peer, so the trust setting alone
    // makes the difference. Each round has its own service and so starts with full budgets.
    for (bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted proxy" : "untrusted peer");
        LiveLeaderboard service(nullptr, ":memory:", [&](server::ServiceOptions& o) {
            if (trusted) o.trustedProxies = {"127.0.0.1"};
        });
        ASSERT_GT(service.start(), 0);
        httplib::Client http("127.0.0.1", service.port());
        const int burst = int(server::ServiceOptions{}.authorizePerAddress.burst);
        int granted = 0;
        for (int client = 0; client < 3; ++client)
            for (int i = 0; i < burst; ++i) {
                // The first address is the same for the three clients and the last one differs.
                // Three separate budgets therefore show that the last entry counts, the one added
                // by the proxy nearest the service; entries before it can be whatever the client
                // wrote.
                auto res = http.Get("/authorize", {{"X-Forwarded-For", "198.51.100.7, 203.0.113." + std::to_string(client)}});
                ASSERT_TRUE(res);
                granted += res->status == 200;
            }
        EXPECT_EQ(granted, trusted ? 3 * burst : burst);
    }
}

// A second service on a port already in use fails to start instead of sharing it.
TEST_P(LeaderboardServiceTest, ASecondServiceCannotTakeAPortInUse) {
    // On Linux two sockets that both set SO_REUSEPORT can listen on one port, and the kernel
    // spreads new connections over them. The start has to report -1 instead, or half the clients
    // could land on a different table.
    LiveLeaderboard second(nullptr);
    EXPECT_EQ(second.start(service->port()), -1);
}

TEST_P(LeaderboardServiceTest, UploadRejectsBadInput) {
    const std::string me = authorize();
    // The score is text here too, so that the cases can hold numbers no int can.
    struct Case {
        std::string key, name, score, guid, extra;
        int status;
        const char* why;
    };
    // The numbers outside int must give 400 like other bad scores, not an error from the
    // conversion. Most cases upload as the same user, so an added one must still find budget left;
    // once that is spent, 429 takes the place of the expected status.
    const Case cases[] = {
        {kKey, "ACE", "1", me, " ", 200, "valid"},
        {kKey, std::string(32, 'N'), "1", me, " ", 200, "32 characters"},
        {kKey, "ŽELJKO ĐORĐEVIĆ", "0", me, " ", 200, "UTF-8 name, score 0"},
        {kKey, "ACE", "100000000", me, "", 200, "the largest score, empty extra"},
        {kKey, "ACE", "100000001", me, " ", 400, "over the largest score"},
        {kKey, "ACE", "-5", me, " ", 400, "negative score"},
        {kKey, "ACE", "2147483647", me, " ", 400, "largest int"},
        {std::string(64, 'A'), "ACE", "1", me, " ", 400, "upper-case key"},
        {std::string(63, 'a'), "ACE", "1", me, " ", 400, "short key"},
        {std::string(63, 'a') + "g", "ACE", "1", me, " ", 400, "non-hex key"},
        {kKey, "", "1", me, " ", 400, "empty name"},
        {kKey, std::string(33, 'N'), "1", me, " ", 400, "33 characters"},
        {kKey, "A\nB", "1", me, " ", 400, "control character"},
        {kKey, "\xC3\x28", "1", me, " ", 400, "broken UTF-8"},
        {kKey, "\xC0\xAF", "1", me, " ", 400, "overlong UTF-8"},
        {kKey, "ACE", "12a", me, " ", 400, "not a number"},
        {kKey, "ACE", " 5", me, " ", 400, "blank before the number"},
        {kKey, "ACE", "", me, " ", 400, "empty score"},
        {kKey, "ACE", "2147483648", me, " ", 400, "beyond int"},
        {kKey, "ACE", "-2147483649", me, " ", 400, "below int"},
        {kKey, "ACE", "1", me, std::string(257, 'x'), 400, "extra too long"},
        {kKey, "ACE", "1", "", " ", 401, "no identifier"},
        {kKey, "ACE", "1", "not-issued", " ", 401, "identifier never issued"},
    };
    for (const Case& c : cases) {
        auto res = http->Post("/entry/upload", uploadForm(c.key, c.name, c.score, c.guid, c.extra));
        ASSERT_TRUE(res) << c.why;
        EXPECT_EQ(res->status, c.status) << c.why << ": " << res->body;
    }
    // A form without its other fields is 400, not the 401 of an unknown identifier. The request
    // after it shows that a body of another content type is refused in the same way, even with a
    // valid key in it.
    auto missing = http->Post("/entry/upload", httplib::MultipartFormDataItems{{"publicKey", kKey, "", ""}});
    EXPECT_EQ(missing->status, 400);
    auto notAForm = http->Post("/entry/upload", "publicKey=" + kKey, "application/x-www-form-urlencoded");
    EXPECT_EQ(notAForm->status, 400);
}

TEST_P(LeaderboardServiceTest, NamesAreStoredAsData) {
    const std::string me = authorize();
    const std::string name = "X'); DROP TABLE entries;--";
    ASSERT_EQ(upload(name, 7, me), 200);
    // The name has blanks, a quote and semicolons, and table() does not encode, so it is encoded
    // here. The filter must match it as plain text, and the full read that follows shows the table
    // still there with this one row.
    EXPECT_EQ(names(table("username=" + httplib::detail::encode_query_param(name))),
              std::vector<std::string>{name});
    EXPECT_EQ(names(table("")), std::vector<std::string>{name});
}

TEST_P(LeaderboardServiceTest, ReadRejectsBadQueries) {
    // In turn: a key of the wrong form, a period other than the 0, 1 and 7 used elsewhere, a
    // negative skip, a take that is no number, and no publicKey at all.
    for (const std::string& query : std::vector<std::string>{"publicKey=ABC", "publicKey=" + kKey + "&timePeriod=2",
                                    "publicKey=" + kKey + "&skip=-1", "publicKey=" + kKey + "&take=x",
                                    std::string("userGuid=")}) {
        auto res = http->Get("/get?" + query);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << query;
    }
}

TEST_P(LeaderboardServiceTest, PersonalEntryRenameAndDelete) {
    const std::string me = authorize();
    ASSERT_EQ(upload("ACE", 40, me), 200);
    auto got = http->Get("/entry/get?publicKey=" + kKey + "&userGuid=" + me);
    ASSERT_EQ(got->status, 200);
    EXPECT_EQ(nlohmann::json::parse(got->body)["Score"], 40);

    auto renamed = http->Post("/entry/update-username",
                              httplib::MultipartFormDataItems{{"publicKey", kKey, "", ""},
                                                              {"username", "BEE", "", ""},
                                                              {"userGuid", me, "", ""}});
    ASSERT_EQ(renamed->status, 200);
    EXPECT_EQ(service->store().entryOf(kKey, me)->username, "BEE");

    // The same form is sent twice. The first delete removes the entry; the second finds the user
    // known but no entry, hence 404. An identifier that was not issued gets 401, so the two cases
    // can be told apart.
    const httplib::MultipartFormDataItems del{{"publicKey", kKey, "", ""}, {"userGuid", me, "", ""}};
    EXPECT_EQ(http->Post("/entry/delete", del)->status, 200);
    EXPECT_EQ(http->Post("/entry/delete", del)->status, 404);
    EXPECT_EQ(http->Get("/entry/get?publicKey=" + kKey + "&userGuid=" + me)->status, 404);
    EXPECT_EQ(http->Post("/entry/delete", httplib::MultipartFormDataItems{{"publicKey", kKey, "", ""},
                                                                          {"userGuid", "stranger", "", ""}})
                  ->status,
              401);
    EXPECT_EQ(http->Get("/")->status, 200);
    EXPECT_EQ(http->Get("/nowhere")->status, 404);
    // The path exists for POST, but a GET on it is answered like an unknown path, with 404 and not
    // 405.
    EXPECT_EQ(http->Get("/entry/upload")->status, 404);
}

// Two services on one database, as behind a load balancer (a SQLite one is a file both open).
class TwoServicesOnOneDatabase : public ::testing::TestWithParam<Backend> {
protected:
    // The file name depends on the process id alone and ids are reused, so a file left by an
    // earlier run is removed first; its old rows would spoil the counts.
    void SetUp() override {
        removeFile();
        std::string skip;
        database = freshDatabase(GetParam(), skip, file);
        if (database.empty()) GTEST_SKIP() << skip;
    }
    // Runs after the test body, whose services are local variables and so already destroyed, which
    // means their database files are closed by now.
    void TearDown() override { removeFile(); }
    // SQLite in WAL mode keeps a -wal and a -shm file beside the database, and they have to go
    // with it. Removing a file that does not exist is no error, so this also runs for PostgreSQL.
    void removeFile() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ironwing-lb-two-" + std::to_string(::getpid()) + ".db");
    std::string database;
};

INSTANTIATE_TEST_SUITE_P(Backends, TwoServicesOnOneDatabase, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return backendName(info.param); });

// Concurrent uploads for the same users through both leave exactly one entry per user and table,
// holding the best score sent.
TEST_P(TwoServicesOnOneDatabase, ConcurrentUploadsLoseAndDuplicateNothing) {
    // {0, 0} switches a budget off. The storm comes from one address, so with the default limits
    // uploads would be answered with 429.
    const auto unlimited = [](server::ServiceOptions& o) {
        o.uploadsPerIdentifier = o.uploadsPerAddress = o.authorizePerAddress = {0, 0};
    };
    LiveLeaderboard first(nullptr, database, unlimited), second(nullptr, database, unlimited);
    ASSERT_GT(first.start(), 0);
    ASSERT_GT(second.start(), 0);

    const std::vector<std::string> guids = stormUsers(first.port(), second.port());
    constexpr int kUsers = kStormUsers;
    EXPECT_EQ(uploadStorm(first.port(), second.port(),
                          [&](int u, int score, bool best, int, int i) {
                              // Reads as (best || i % 3) ? kKey : kOtherKey. Uploads 0, 3, 6 and
                              // so on go to the other table unless they carry the user's best
                              // score, so that score surely lands in kKey. This is why kOtherKey
                              // is checked below for its number of entries and not for scores.
                              return uploadForm(best || i % 3 ? kKey : kOtherKey, "P" + std::to_string(u),
                                                std::to_string(score), guids[std::size_t(u)]);
                          }),
              0);

    // Read through both stores, so that each service must also show what was uploaded through the
    // other.
    for (LiveLeaderboard* reader : {&first, &second}) {
        const auto rows = reader->store().entries({kKey, 0, 1000, "", 0, 0});
        ASSERT_EQ(rows.size(), std::size_t(kUsers)) << "one entry per user, none lost, none doubled";
        for (int u = 0; u < kUsers; ++u) {
            const auto e = reader->store().entryOf(kKey, guids[std::size_t(u)]);
            ASSERT_TRUE(e);
            EXPECT_EQ(e->score, 1000 + u) << "user " << u << " keeps the best score sent";
            EXPECT_EQ(e->username, "P" + std::to_string(u));
        }
        EXPECT_EQ(reader->store().entries({kOtherKey, 0, 1000, "", 0, 0}).size(), std::size_t(kUsers));
    }
}

// Rate limits on PostgreSQL are kept in the database, so a client meets one budget whichever of the
// services answers it; with SQLite each service keeps its own in memory.
TEST_P(TwoServicesOnOneDatabase, BudgetsAreSharedOnPostgresAndPerServiceOnSqlite) {
    LiveLeaderboard first(nullptr, database), second(nullptr, database);
    ASSERT_GT(first.start(), 0);
    ASSERT_GT(second.start(), 0);
    httplib::Client a("127.0.0.1", first.port()), b("127.0.0.1", second.port());
    const int burst = int(server::ServiceOptions{}.authorizePerAddress.burst);
    int granted = 0;
    std::string retryAfter;
    // The requests alternate, so each service gets one and a half bursts, more than its own budget
    // allows. Were the burst 20, that is 30 each: separate budgets grant 20 + 20, a shared one 20
    // in all.
    for (int i = 0; i < 3 * burst; ++i) {
        auto res = (i % 2 ? a : b).Get("/authorize");
        ASSERT_TRUE(res);
        granted += res->status == 200;
        if (res->status == 429) retryAfter = res->get_header_value("Retry-After");
    }
    EXPECT_EQ(granted, GetParam() == Backend::PostgreSQL ? burst : 2 * burst);
    // stoi throws on an empty string, so the test also fails when no refusal carried a Retry-After
    // header.
    EXPECT_GE(std::stoi(retryAfter), 1);
}

TEST(LeaderboardService, EntriesSurviveARestart) {
    const auto db = std::filesystem::temp_directory_path() / ("ironwing-lb-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(db);
    {
        // The inner scope destroys this store before the next one opens the file, so what the
        // second finds was read from disk. It needs a real file, as a :memory: database ends with
        // its connection.
        server::LeaderboardStore store(db.string());
        store.addUser("g", 1);
        store.upload(kKey, "g", "ACE", 12, " ", 5);
    }
    {
        server::LeaderboardStore store(db.string());
        EXPECT_TRUE(store.hasUser("g"));
        ASSERT_TRUE(store.entryOf(kKey, "g"));
        EXPECT_EQ(store.entryOf(kKey, "g")->score, 12);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
}

// The constructor itself must throw, so a service with half a TLS setup never gets as far as
// start() and cannot fall back to plain HTTP unnoticed.
TEST(LeaderboardService, RefusesACertificateWithoutItsKey) {
    const TlsFiles tls = makeTestTls("half");
    server::ServiceOptions options;
    options.database = ":memory:";
    options.certFile = tls.serverCert.string();
    EXPECT_THROW(server::LeaderboardService{options}, std::runtime_error);
    // A readable file with a certificate where the key belongs: checking that the path is set or
    // the file exists would not be enough to refuse it.
    options.keyFile = tls.caCert.string();  // not a key at all
    EXPECT_THROW(server::LeaderboardService{options}, std::runtime_error);
    std::filesystem::remove_all(tls.dir);
}

}  // namespace
}  // namespace iw::test
