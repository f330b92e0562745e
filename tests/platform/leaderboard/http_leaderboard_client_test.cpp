#include "platform/leaderboard/http_leaderboard_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <mutex>
#include <optional>
#include <thread>

#include <httplib.h>

#include "game/frontend/leader_board.h"
#include "platform/leaderboard/http_status.h"
#include "tests/support/live_leaderboard.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

const std::string kKey = "60429105f6f4a612a4f9b498cb82bcf9b24bbbe90d79fc2933dcfcc1437fa3e9";
constexpr float kFrame = 0.1f;

// One world with the real client talking TLS to the real service.
class HttpLeaderboardClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        trusted = new TlsFiles(makeTestTls("trusted"));
        stranger = new TlsFiles(makeTestTls("stranger"));
    }
    static void TearDownTestSuite() {
        for (TlsFiles* t : {trusted, stranger}) {
            std::filesystem::remove_all(t->dir);
            delete t;
        }
    }

    HttpLeaderboardClient& install(const std::string& baseUrl, const TlsFiles& trust = *trusted) {
        client = &HttpLeaderboardClient::install(w, {baseUrl, trust.caCert.string()});
        return *client;
    }
    // Steps frames of no time until `done` holds, waiting for the worker in between (bounded).
    template <class Pred>
    bool pumpUntil(Pred done) {
        for (int i = 0; i < 100; ++i) {
            if (done()) return true;
            client->waitForResult(std::chrono::seconds(5));
            w.step(0.0f);
        }
        return done();
    }
    // Delivers everything under way.
    bool settle() { return pumpUntil([&] { return client->requestsUnderway() == 0; }); }
    bool authorized() { return pumpUntil([&] { return client->hasUserGuid(); }); }
    std::string storedGuid() { return w.store().getString(HttpLeaderboardClient::kUserGuidKey); }
    std::string storedQueue() { return w.store().getString(HttpLeaderboardClient::kUploadQueueKey); }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const LogLine& l : w.log().lines())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    bool logMentions(const std::string& text) {
        for (const LogLine& l : w.log().lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    static TlsFiles* trusted;
    static TlsFiles* stranger;
    QuietWorld w;
    HttpLeaderboardClient* client = nullptr;
};
TlsFiles* HttpLeaderboardClientTest::trusted = nullptr;
TlsFiles* HttpLeaderboardClientTest::stranger = nullptr;

TEST_F(HttpLeaderboardClientTest, AuthorizesOnceStoresTheIdentifierAndReusesIt) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url());
    EXPECT_TRUE(service.received().empty()) << "nothing before the first frame";
    ASSERT_TRUE(authorized());
    const std::string guid = storedGuid();
    EXPECT_FALSE(guid.empty());
    EXPECT_TRUE(service.store().hasUser(guid));
    ASSERT_EQ(service.received("/authorize").size(), 1u);
    EXPECT_EQ(service.received("/authorize")[0].target, "/authorize");
    EXPECT_EQ(service.received("/authorize")[0].method, "GET");

    for (int i = 0; i < 100; ++i) w.step(kFrame);  // ten seconds: no second authorize
    EXPECT_EQ(service.received("/authorize").size(), 1u);

    // The next run: a new client over the same saved store asks for nothing and uses the identifier.
    install(service.url());
    bool answered = false;
    client->getEntries(kKey, [&](const std::vector<LeaderboardEntry>&) { answered = true; });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    for (int i = 0; i < 100; ++i) w.step(kFrame);
    EXPECT_EQ(service.received("/authorize").size(), 1u);
    EXPECT_NE(service.received("/get").back().target.find("&userGuid=" + guid + "&"), std::string::npos);
    EXPECT_FALSE(logMentions(guid)) << "the identifier never reaches the log";
}

// While the service is down the client asks again after 5 s, then 10, 20, ... (unscaled time, so a
// paused game keeps trying); the failure is logged once, not once a retry.
TEST_F(HttpLeaderboardClientTest, RetriesTheIdentifierWithGrowingWaitsWhileTheServiceIsDown) {
    // A port with nothing behind it: bound once, then closed.
    LiveLeaderboard service(trusted);
    const int port = service.start();
    ASSERT_GT(port, 0);
    service.stop();
    install(service.url());
    w.setTimeScale(0.0f);

    w.step(kFrame);
    ASSERT_TRUE(settle());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("Leaderboard: no answer from the service: ", 0), 0u) << errors()[0];
    for (int wait : {50, 100, 200}) {   // frames of 0.1 s: 5, 10 and 20 s
        for (int i = 0; i < wait - 1; ++i) w.step(kFrame);
        EXPECT_EQ(client->requestsUnderway(), 0) << "before " << wait;
        w.step(kFrame);
        EXPECT_EQ(client->requestsUnderway(), 1) << "at " << wait;
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(errors().size(), 1u) << "the same failure is not logged again";
    EXPECT_FALSE(client->hasUserGuid());

    // The service comes back on the same port: the next attempt, 40 s on, succeeds.
    ASSERT_EQ(service.start(port), port);
    for (int i = 0; i < 400; ++i) w.step(kFrame);
    ASSERT_TRUE(authorized());
    EXPECT_EQ(service.received("/authorize").size(), 1u);
    EXPECT_TRUE(service.store().hasUser(storedGuid()));
}

// A failed answer's body reaches the log cut to 200 bytes, with its control characters escaped.
TEST(HttpStatus, FailureLinesCarryAShortSafeBody) {
    const std::string hostile = "\x1B[2J\x1B]0;owned\x07" + std::string(1 << 20, 'x');
    const std::string line = httpFailureLine(500, hostile);
    EXPECT_LT(line.size(), 300u);
    EXPECT_EQ(line.find('\x1B'), std::string::npos);
    EXPECT_EQ(line.find('\x07'), std::string::npos);
    EXPECT_EQ(line.rfind("Internal Server Error: \\x1b[2J\\x1b]0;owned\\x07xxx", 0), 0u) << line;
    EXPECT_NE(line.find("more bytes)"), std::string::npos);
    EXPECT_EQ(logSafe("\xC5\xBD\xC5\xBD", 3), "\xC5\xBD ... (2 more bytes)") << "never half a character";
}

TEST_F(HttpLeaderboardClientTest, UploadAndReadRoundTripThroughTheBoard) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    const std::string guid = storedGuid();
    // Two players already on the table.
    service.store().addUser("other-1", 0);
    service.store().addUser("other-2", 0);
    service.store().upload(kKey, "other-1", "MAJA", 9000, " ", 100);
    service.store().upload(kKey, "other-2", "IVO", 10, " ", 100);

    Entity& panel = w.createEntity("showLeaderboardsIMG");
    LeaderBoard& board = panel.add<LeaderBoard>();
    board.publicLeaderboardKey = kKey;
    for (int i = 0; i < 5; ++i) {
        board.names.push_back(w.createEntity("name", &panel).add<RichText>());
        board.scores.push_back(w.createEntity("score", &panel).add<RichText>());
        board.names.back()->text = "---";
    }
    w.step(kFrame);  // the first read
    ASSERT_TRUE(pumpUntil([&] { return board.names[1]->text == "IVO"; }));
    EXPECT_EQ(board.names[0]->text, "MAJA");
    EXPECT_EQ(board.scores[0]->text, "9000");
    EXPECT_EQ(board.names[2]->text, "---");

    board.SetLeaderboardEntry("ACE", 4200);
    ASSERT_TRUE(pumpUntil([&] { return board.names[1]->text == "ACE"; }));
    EXPECT_EQ(board.scores[1]->text, "4200");
    EXPECT_EQ(board.names[2]->text, "IVO");
    EXPECT_TRUE(errors().empty());

    // What the service received, byte for byte.
    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].method, "POST");
    const std::vector<std::pair<std::string, std::string>> form = {
        {"publicKey", kKey}, {"username", "ACE"}, {"score", "4200"}, {"extra", " "}, {"userGuid", guid}};
    ASSERT_EQ(uploads[0].form.size(), 6u);
    EXPECT_EQ(std::vector(uploads[0].form.begin(), uploads[0].form.begin() + 5), form);
    // The submission id comes after the five fields: 128 random bits in hexadecimal groups.
    EXPECT_EQ(uploads[0].form[5].first, "submissionId");
    EXPECT_EQ(uploads[0].form[5].second.size(), 36u);
    EXPECT_TRUE(storedQueue().empty()) << "an answered upload leaves the queue";
    const auto reads = service.received("/get");
    ASSERT_EQ(reads.size(), 2u) << "the first read and the refresh after the upload";
    for (const auto& r : reads) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.target, "/get?publicKey=" + kKey + "&userGuid=" + guid + "&skip=0&take=0&username=&timePeriod=0");
    }
    EXPECT_EQ(service.store().entryOf(kKey, guid)->score, 4200);
}

// A read goes out at once (its identifier only marks our own row); an upload waits for the
// identifier instead of going out with an empty one that the service can only refuse.
TEST_F(HttpLeaderboardClientTest, UploadsWaitForTheIdentifierReadsDoNot) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url());
    std::optional<std::vector<LeaderboardEntry>> read;
    std::optional<bool> uploaded;
    client->getEntries(kKey, [&](const std::vector<LeaderboardEntry>& e) { read = e; });
    client->uploadEntry(kKey, "ACE", 77, [&](bool ok) { uploaded = ok; });
    EXPECT_EQ(client->waitingForIdentifier(), 1);
    ASSERT_TRUE(pumpUntil([&] { return read && uploaded && client->hasUserGuid(); }));

    ASSERT_EQ(service.received("/get").size(), 1u);
    EXPECT_EQ(service.received("/get")[0].target,
              "/get?publicKey=" + kKey + "&userGuid=&skip=0&take=0&username=&timePeriod=0");
    ASSERT_EQ(service.received("/entry/upload").size(), 1u);
    EXPECT_EQ(service.received("/entry/upload")[0].form[4], std::make_pair(std::string("userGuid"), storedGuid()));
    EXPECT_TRUE(*uploaded);
    EXPECT_EQ(client->waitingForIdentifier(), 0);
    EXPECT_TRUE(errors().empty());
}

// The stored identifier belongs to another service (a new database, a switched address): the
// first upload meets 401, the client asks for a new identifier once and the upload goes through.
TEST_F(HttpLeaderboardClientTest, AnUnknownStoredIdentifierIsReplacedAndTheUploadRepeated) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    w.store().setString(HttpLeaderboardClient::kUserGuidKey, "0b9a4c2e-0000-4000-8000-000000000000");
    install(service.url());
    std::optional<bool> uploaded;
    client->uploadEntry(kKey, "ACE", 900, [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);
    const std::string fresh = storedGuid();
    EXPECT_NE(fresh, "0b9a4c2e-0000-4000-8000-000000000000");
    EXPECT_TRUE(service.store().hasUser(fresh));
    EXPECT_EQ(service.received("/authorize").size(), 1u);
    ASSERT_EQ(service.received("/entry/upload").size(), 2u);
    EXPECT_EQ(service.received("/entry/upload")[1].form[4].second, fresh);
    EXPECT_EQ(service.received("/entry/upload")[1].form[5], service.received("/entry/upload")[0].form[5])
        << "the repeat is the same submission";
    EXPECT_EQ(service.store().entryOf(kKey, fresh)->score, 900);
    EXPECT_TRUE(errors().empty());
}

// ---- offline play: uploads are kept in the saved store until the service has answered them

// The service is down when the player submits: the upload is kept (and says so), tried again after
// 5 s and 10 s, and goes out once when the service is back.
TEST_F(HttpLeaderboardClientTest, AnUploadWhileTheServiceIsDownIsQueuedAndSentWhenItIsBack) {
    LiveLeaderboard service(trusted);
    const int port = service.start();
    ASSERT_GT(port, 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    const std::string guid = storedGuid();
    service.stop();

    std::vector<bool> answers;
    client->uploadEntry(kKey, "ACE", 1200, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(client->queuedUploads(), 1);
    EXPECT_NE(storedQueue().find("\"username\":\"ACE\""), std::string::npos) << storedQueue();
    EXPECT_NE(storedQueue().find("\"score\":\"1200\""), std::string::npos) << storedQueue();
    EXPECT_EQ(storedQueue().find(guid), std::string::npos) << "the identifier is kept under its own key only";

    for (int i = 0; i < 49; ++i) w.step(kFrame);
    EXPECT_EQ(client->requestsUnderway(), 0) << "no attempt before 5 s";
    w.step(kFrame);
    EXPECT_EQ(client->requestsUnderway(), 1) << "the attempt at 5 s";
    ASSERT_TRUE(settle());
    EXPECT_EQ(client->queuedUploads(), 1);

    ASSERT_EQ(service.start(port), port);
    for (int i = 0; i < 99; ++i) w.step(kFrame);
    EXPECT_EQ(client->requestsUnderway(), 0) << "the next wait is 10 s";
    w.step(kFrame);
    ASSERT_TRUE(settle());
    EXPECT_EQ(client->queuedUploads(), 0);
    EXPECT_TRUE(storedQueue().empty());
    EXPECT_EQ(service.store().entryOf(kKey, guid)->score, 1200);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the game's callback ran once, when it was queued";
    for (int i = 0; i < 600; ++i) w.step(kFrame);
    EXPECT_EQ(service.received("/entry/upload").size(), 1u) << "sent once, and never again";
    // The failed attempts are one line in the log, or two where a busy machine turned the refused
    // connection into another failure text once; never a line per attempt.
    EXPECT_LE(errors().size(), 2u) << ::testing::PrintToString(errors());
    for (const std::string& e : errors()) EXPECT_EQ(e.rfind("Leaderboard: no answer from the service: ", 0), 0u) << e;
}

// A new submit while a retry wait runs is tried at once (the panel must not wait minutes to say
// "queued"), and the uploads go out in the order they were made once the service is back.
TEST_F(HttpLeaderboardClientTest, ASubmitDuringARetryWaitIsTriedAtOnce) {
    LiveLeaderboard service(trusted);
    const int port = service.start();
    ASSERT_GT(port, 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    service.stop();
    std::vector<std::string> answered;
    client->uploadEntry(kKey, "ACE", 100, [&](bool ok) { answered.push_back(ok ? "ACE sent" : "ACE kept"); });
    ASSERT_TRUE(pumpUntil([&] { return answered.size() == 1; }));
    for (int i = 0; i < 20; ++i) w.step(kFrame);  // 2 s into the 5 s wait
    client->uploadEntry(kKey, "BOB", 200, [&](bool ok) { answered.push_back(ok ? "BOB sent" : "BOB kept"); });
    EXPECT_EQ(client->requestsUnderway(), 1) << "at once";
    ASSERT_TRUE(pumpUntil([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"ACE kept", "BOB kept"}));
    EXPECT_EQ(client->queuedUploads(), 2);

    ASSERT_EQ(service.start(port), port);
    for (int i = 0; i < 3000 && client->queuedUploads() > 0; ++i) {
        w.step(kFrame);
        client->waitForResult(std::chrono::seconds(5));
    }
    EXPECT_EQ(client->queuedUploads(), 0);
    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].form[1].second, "ACE");
    EXPECT_EQ(uploads[1].form[1].second, "BOB");
}

// The game is closed while the upload waits: the next run finds it in the saved store and sends it.
TEST_F(HttpLeaderboardClientTest, TheQueueOutlivesTheRun) {
    LiveLeaderboard service(trusted);
    const int port = service.start();
    ASSERT_GT(port, 0);
    service.stop();
    install(service.url());
    std::optional<bool> uploaded;
    client->uploadEntry(kKey, "ACE", 640, [&](bool ok) { uploaded = ok; });
    client->uploadEntry(kKey, "BOB", 320, [](bool) {});
    w.step(kFrame);
    ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); })) << "the identifier failed: both stay queued";
    EXPECT_EQ(client->queuedUploads(), 2);
    const std::string saved = storedQueue();

    // The next run, on the same saved store, with the service back.
    ASSERT_EQ(service.start(port), port);
    install(service.url());
    EXPECT_EQ(storedQueue(), saved);
    w.step(kFrame);
    ASSERT_TRUE(pumpUntil([&] { return client->queuedUploads() == 0 && client->requestsUnderway() == 0; }));
    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].form[1].second, "ACE") << "in the order they were made";
    EXPECT_EQ(uploads[1].form[1].second, "BOB");
    EXPECT_EQ(service.store().entryOf(kKey, storedGuid())->score, 640) << "the best of the two";
    EXPECT_TRUE(storedQueue().empty());
}

// A proxy in front of the service that, while `loseAnswers` holds, passes uploads on and answers
// the game 504 itself, as a gateway does when the service's answer does not come back in time.
class AnswerLosingProxy {
public:
    explicit AnswerLosingProxy(int servicePort) : upstream("127.0.0.1", servicePort) {
        proxy.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard hold(lock);
            relay(upstream.Get(req.target), res);
        });
        proxy.Post("/entry/upload",
                   [this](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& reader) {
                       httplib::MultipartFormDataItems form;
                       reader(
                           [&](const httplib::MultipartFormData& part) {
                               form.push_back({part.name, "", "", ""});
                               return true;
                           },
                           [&](const char* bytes, std::size_t n) {
                               form.back().content.append(bytes, n);
                               return true;
                           });
                       std::lock_guard hold(lock);
                       auto answer = upstream.Post("/entry/upload", form);
                       if (answer) serviceAnswers.push_back(answer->body);
                       if (loseAnswers) {
                           res.status = 504;
                           res.set_content("Gateway Timeout", "text/plain");
                           return;
                       }
                       relay(answer, res);
                   });
        port = proxy.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { proxy.listen_after_bind(); });
        // stop() takes hold only once the accept loop runs (a bounded wait).
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!proxy.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    }
    ~AnswerLosingProxy() {
        proxy.stop();
        serving.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::atomic<bool> loseAnswers{false};
    std::vector<std::string> serviceAnswers;  // what the service answered each upload

private:
    static void relay(const httplib::Result& answer, httplib::Response& res) {
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        res.set_content(answer->body, answer->get_header_value("Content-Type"));
    }

    std::mutex lock;
    httplib::Client upstream;
    httplib::Server proxy;
    int port = -1;
    std::thread serving;
};

TEST_F(HttpLeaderboardClientTest, AnUploadWhoseAnswerWasLostIsSentAgainAndTakenOnce) {
    LiveLeaderboard service(nullptr);
    ASSERT_GT(service.start(), 0);
    AnswerLosingProxy proxy(service.port());
    install(proxy.url());
    ASSERT_TRUE(authorized());
    const std::string guid = storedGuid();

    proxy.loseAnswers = true;
    std::vector<bool> answers;
    client->uploadEntry(kKey, "ACE", 700, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(client->queuedUploads(), 1) << "no answer came back, so it is kept";
    ASSERT_TRUE(service.store().entryOf(kKey, guid)) << "the service took it all the same";
    const std::int64_t date = service.store().entryOf(kKey, guid)->date;

    proxy.loseAnswers = false;
    for (int i = 0; i < 50; ++i) w.step(kFrame);  // the retry at 5 s
    ASSERT_TRUE(settle());
    EXPECT_EQ(client->queuedUploads(), 0);
    for (int i = 0; i < 600; ++i) w.step(kFrame);
    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 2u) << "the first, whose answer was lost, and its repeat";
    EXPECT_EQ(uploads[0].form, uploads[1].form) << "the repeat is the same submission, id and all";
    EXPECT_EQ(proxy.serviceAnswers, (std::vector<std::string>{"OK", "OK (already received)"}));
    EXPECT_EQ(service.store().entryOf(kKey, guid)->score, 700);
    EXPECT_EQ(service.store().entryOf(kKey, guid)->date, date);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// A refusal is an answer: the upload leaves the queue instead of blocking the ones behind it.
TEST_F(HttpLeaderboardClientTest, ARefusedUploadLeavesTheQueue) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    std::vector<bool> answers;
    client->uploadEntry(kKey, std::string(40, 'X'), 5, [&](bool ok) { answers.push_back(ok); });
    client->uploadEntry(kKey, "ACE", 6, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(client->queuedUploads(), 0);
    EXPECT_TRUE(storedQueue().empty());
}

// A saved queue that cannot be read is dropped with one error, not taken for uploads.
TEST_F(HttpLeaderboardClientTest, AnUnreadableSavedQueueIsDropped) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    int dropped = 0;
    for (const char* saved : {"not json", "[{\"id\":7}]", "{\"id\":\"x\"}"}) {
        w.store().setString(HttpLeaderboardClient::kUploadQueueKey, saved);
        install(service.url());
        w.step(kFrame);
        ASSERT_TRUE(settle());
        EXPECT_EQ(client->queuedUploads(), 0) << saved;
        EXPECT_TRUE(storedQueue().empty()) << saved;
        int lines = 0;
        for (const std::string& e : errors()) lines += e.find("the saved upload queue could not be read") != std::string::npos;
        EXPECT_EQ(lines, ++dropped) << saved;
    }
    EXPECT_TRUE(service.received("/entry/upload").empty());
}

// An identifier answered with white space around it (a trailing newline) is taken, trimmed.
TEST_F(HttpLeaderboardClientTest, AnIdentifierWithSurroundingWhiteSpaceIsTrimmed) {
    httplib::Server stub;
    stub.Get("/authorize", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("  1c6f1a52-2b0e-4d1e-9f3a-6a1f0e2d9c11\r\n", "text/plain");
    });
    const int port = stub.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { stub.listen_after_bind(); });
    install("http://127.0.0.1:" + std::to_string(port));
    const bool got = authorized();
    stub.stop();
    serving.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(storedGuid(), "1c6f1a52-2b0e-4d1e-9f3a-6a1f0e2d9c11");
}

TEST_F(HttpLeaderboardClientTest, UntrustedCertificateIsRefused) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url(), *stranger);  // trusts another authority only
    std::optional<std::vector<LeaderboardEntry>> read;
    std::optional<bool> uploaded;
    client->getEntries(kKey, [&](const std::vector<LeaderboardEntry>& e) { read = e; });
    client->uploadEntry(kKey, "ACE", 77, [&](bool ok) { uploaded = ok; });
    w.step(kFrame);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(uploaded, false) << "it could not go out, and stays queued for the next attempt";
    EXPECT_EQ(client->waitingForIdentifier(), 1);
    EXPECT_EQ(client->queuedUploads(), 1);
    EXPECT_FALSE(client->hasUserGuid());
    EXPECT_TRUE(service.received().empty()) << "no request got past the handshake";
    // The read and the identifier failed alike: one line says so, not one per request.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("Leaderboard: no answer from the service: ", 0), 0u) << errors()[0];
    EXPECT_TRUE(logMentions("certificate"));
}

TEST_F(HttpLeaderboardClientTest, FailedRequestsLogTheStatusAndBody) {
    LiveLeaderboard service(trusted);
    ASSERT_GT(service.start(), 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    std::optional<std::vector<LeaderboardEntry>> read;
    // Reserved characters in a value are encoded, so the key arrives whole (and is refused).
    client->getEntries("a b&c=d/é", [&](const std::vector<LeaderboardEntry>& e) { read = e; });
    ASSERT_TRUE(pumpUntil([&] { return read.has_value(); }));
    EXPECT_TRUE(read->empty());
    EXPECT_EQ(service.received("/get").back().target.substr(0, 38), "/get?publicKey=a%20b%26c%3Dd%2F%C3%A9&");
    std::optional<bool> uploaded;
    client->uploadEntry(kKey, std::string(40, 'X'), 5, [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); }));
    EXPECT_FALSE(*uploaded);
    EXPECT_EQ(errors(), (std::vector<std::string>{"Bad Request: publicKey must be 64 lowercase hexadecimal digits",
                                                  "Bad Request: Invalid username: longer than 32 characters"}));
}

TEST_F(HttpLeaderboardClientTest, PlainHttpOnlyToThisMachine) {
    LiveLeaderboard local(nullptr);
    ASSERT_GT(local.start(), 0);
    install(local.url());
    EXPECT_TRUE(authorized()) << "a local service without a certificate";

    QuietWorld other;
    HttpLeaderboardClient& remote = HttpLeaderboardClient::install(other, {"http://leaderboard.ironwing.example", ""});
    EXPECT_EQ(other.log().lines().at(0).text, "Leaderboard: the service address must use https; nothing will be sent");
    std::optional<bool> uploaded;
    remote.uploadEntry(kKey, "ACE", 1, [&](bool ok) { uploaded = ok; });
    other.step(kFrame);
    EXPECT_EQ(uploaded, false);
}

TEST(HttpStatus, FailureLineNamesTheStatusInWords) {
    struct Case {
        long status;
        const char* body;
        const char* line;
    };
    const Case cases[] = {
        {429, "", "Too Many Requests"},
        {429, "slow down", "Too Many Requests: slow down"},
        {201, "", "Created"},
        {200, "", "OK"},
        {203, "", "Non Authoritative Information"},
        {404, "No entry", "Not Found: No entry"},
        {414, "", "URI Too Long"},
        {505, "", "HTTP Version Not Supported"},
        {226, "", "IM Used"},
        {418, "teapot", "Unknown: teapot"},
        {0, "", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(httpFailureLine(c.status, c.body), c.line) << c.status;
}

TEST(HttpLeaderboardUrl, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(urlEncode(""), "");
    EXPECT_EQ(urlEncode(" &=?/+%#"), "%20%26%3D%3F%2F%2B%25%23");
    EXPECT_EQ(urlEncode("ž"), "%C5%BE");
}

}  // namespace
}  // namespace iw::test

namespace iw::test {
namespace {

// A zone's replay in the stand-in checker's form (tests/support/stand_in_replay_check.cpp).
std::string standInReplay(long long start, long long points) {
    return "iw-stand-in-replay\nstart " + std::to_string(start) + "\npoints " + std::to_string(points) +
           "\nframes 100\nseal " + std::to_string(start * 31 + points * 7 + 100) + "\n";
}

// The run's replays go after the other fields, in the order given, byte for byte; the service
// checks them and the table the game reads back marks the entry verified.
TEST_F(HttpLeaderboardClientTest, AnUploadCarriesTheRunsReplaysAndComesBackVerified) {
    LiveLeaderboard service(trusted, ":memory:",
                            [](server::ServiceOptions& o) { o.replays.checker = IRONWING_STAND_IN_CHECKER; });
    ASSERT_GT(service.start(), 0);
    install(service.url());
    ASSERT_TRUE(authorized());
    const std::vector<std::string> replays = {standInReplay(0, 700), standInReplay(700, 800)};
    std::optional<bool> uploaded;
    client->uploadEntry(kKey, "ACE", 1500, replays, [&](bool ok) { uploaded = ok; });
    ASSERT_TRUE(pumpUntil([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);

    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& form = uploads[0].form;
    ASSERT_EQ(form.size(), 8u);
    const std::vector<std::string> order = {"publicKey", "username", "score", "extra", "userGuid", "submissionId",
                                            "replay", "replay"};
    for (std::size_t i = 0; i < form.size(); ++i) EXPECT_EQ(form[i].first, order[i]) << i;
    EXPECT_EQ(form[6].second, replays[0]);
    EXPECT_EQ(form[7].second, replays[1]);

    service.instance().verifier().waitIdle();
    std::optional<std::vector<LeaderboardEntry>> table;
    client->getEntries(kKey, [&](const std::vector<LeaderboardEntry>& e) { table = e; });
    ASSERT_TRUE(pumpUntil([&] { return table.has_value(); }));
    ASSERT_EQ(table->size(), 1u);
    EXPECT_EQ((*table)[0].Score, 1500);
    EXPECT_TRUE((*table)[0].Verified);
}

// Replays wait in the saved queue with their upload (any bytes at all), and go with it in the
// next run; the queue holds a bounded amount of them, and replays the service would refuse are
// left out so the score still goes.
TEST_F(HttpLeaderboardClientTest, QueuedReplaysOutliveTheRunWithinTheirCaps) {
    LiveLeaderboard service(trusted);
    const int port = service.start();
    ASSERT_GT(port, 0);
    service.stop();
    install(service.url());
    std::string everyByte;
    for (int i = 0; i < 256; ++i) everyByte += char(i);
    everyByte += "\r\n--boundary--\r\n";
    client->uploadEntry(kKey, "ACE", 10, {everyByte, "second zone"}, [](bool) {});
    w.step(kFrame);
    ASSERT_TRUE(settle());
    const std::string saved = storedQueue();
    EXPECT_NE(saved.find("\"replays\""), std::string::npos) << saved;

    ASSERT_EQ(service.start(port), port);
    install(service.url());
    w.step(kFrame);
    ASSERT_TRUE(pumpUntil([&] { return client->queuedUploads() == 0 && client->requestsUnderway() == 0; }));
    const auto uploads = service.received("/entry/upload");
    ASSERT_EQ(uploads.size(), 1u);
    ASSERT_EQ(uploads[0].form.size(), 8u);
    EXPECT_EQ(uploads[0].form[6].second, everyByte);
    EXPECT_EQ(uploads[0].form[7].second, "second zone");
    EXPECT_EQ(service.store().entryOf(kKey, storedGuid())->score, 10);

    // Offline again: three runs of 10 replays of 200 KiB each hold more than the queue keeps.
    service.stop();
    const std::vector<std::string> big(10, std::string(200 * 1024, 'r'));
    for (int score : {1, 2, 3}) client->uploadEntry(kKey, "ACE", score, big, [](bool) {});
    client->uploadEntry(kKey, "ACE", 4, std::vector<std::string>(11, "z"), [](bool) {});
    ASSERT_TRUE(settle());
    const nlohmann::json queue = nlohmann::json::parse(storedQueue());
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_FALSE(queue[0].contains("replays")) << "the oldest run's replays went first";
    EXPECT_EQ(queue[1]["replays"].size(), 10u);
    EXPECT_EQ(queue[2]["replays"].size(), 10u);
    EXPECT_FALSE(queue[3].contains("replays")) << "more replays than the service takes";
    EXPECT_EQ(queue[3]["score"], "4");
    EXPECT_TRUE(logMentions("the score is sent without them"));
}

// Rows of a service from before the flag, or with something else in it, read as unverified and
// never cost the table.
TEST_F(HttpLeaderboardClientTest, RowsWithoutAUsableVerifiedFlagReadAsUnverified) {
    httplib::Server old;
    old.Get("/authorize", [](const httplib::Request&, httplib::Response& res) { res.set_content("g-1", "text/plain"); });
    old.Get("/get", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"([{"Username":"OLD","Score":5,"Date":1,"Extra":"","Rank":1,"UserGuid":""},
                            {"Username":"ODD","Score":4,"Verified":"yes"},
                            {"Username":"NEW","Score":3,"Verified":true}])",
                        "application/json");
    });
    const int port = old.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { old.listen_after_bind(); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!old.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    install("http://127.0.0.1:" + std::to_string(port));
    std::optional<std::vector<LeaderboardEntry>> table;
    client->getEntries(kKey, [&](const std::vector<LeaderboardEntry>& e) { table = e; });
    const bool read = pumpUntil([&] { return table.has_value(); });
    old.stop();
    serving.join();
    ASSERT_TRUE(read);
    ASSERT_EQ(table->size(), 3u);
    EXPECT_FALSE((*table)[0].Verified);
    EXPECT_FALSE((*table)[1].Verified);
    EXPECT_TRUE((*table)[2].Verified);
    EXPECT_EQ((*table)[1].Username, "ODD");
}

}  // namespace
}  // namespace iw::test
