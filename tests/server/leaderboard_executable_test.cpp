// The ironwing-leaderboard executable itself, run as its own process: how it stops, and several of
// it on one PostgreSQL database.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/input.h"
#include "engine/replay/replay_file.h"
#include "server/leaderboard_service.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_database.h"
#include "tests/support/upload_storm.h"

namespace iw::test {
namespace {

const std::string kKey = "3c1f0e9d8b7a69584736251403f2e1d0c9b8a79685746352413f2e1d0c9b8a77";

// One service process on 127.0.0.1 at a port it picks, its standard error read through a pipe.
class ServiceProcess {
public:
    explicit ServiceProcess(std::vector<std::string> args) {
        args.insert(args.begin(), {IRONWING_LEADERBOARD_SERVICE, "--port", "0", "--quiet"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0) return;
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0) {
            ::dup2(err[1], 2);
            // A test that dies leaves no service behind.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(err[1]);
        errors = err[0];
        const std::string line = waitFor(" on http://127.0.0.1:");
        const auto at = line.rfind(':');
        if (at != std::string::npos) port = std::atoi(line.c_str() + at + 1);
    }
    ~ServiceProcess() {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (errors >= 0) ::close(errors);
    }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    // The first line of its standard error that holds `text` (read for at most 30 s, a bound on a
    // broken test); "" when none came.
    std::string waitFor(const std::string& text) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                seen += line + "\n";
                if (line.find(text) != std::string::npos) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd p{errors, POLLIN, 0};
            if (::poll(&p, 1, int(left.count())) <= 0) return "";
            char buffer[1024];
            const ssize_t n = ::read(errors, buffer, sizeof buffer);
            if (n <= 0) return "";
            pending.append(buffer, std::size_t(n));
        }
    }
    // Its exit status once it ended (at most 30 s later), -1 when it did not end or was killed.
    int exitCode() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) return -1;
            ::poll(nullptr, 0, 10);   // a bound on a broken test, not a measured wait
        }
        exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void signal(int which) const { ::kill(pid, which); }
    std::string log() const { return seen + pending; }

    int port = -1;
    pid_t pid = -1;

private:
    int errors = -1;
    bool exited = false;
    std::string pending, seen;
};

std::string multipart(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    return body + "--b0undary--\r\n";
}

// SIGTERM while an upload is half sent: the service stops taking connections, still reads and
// answers that upload, and exits 0.
TEST(LeaderboardExecutable, SigtermFinishesTheRequestInFlightAndExitsZero) {
    ServiceProcess service({"--db", ":memory:"});
    ASSERT_GT(service.port, 0) << service.log();
    httplib::Client http("127.0.0.1", service.port);
    const std::string guid = http.Get("/authorize")->body;
    http.stop();

    const std::string body =
        multipart({{"publicKey", kKey}, {"username", "LAST"}, {"score", "321"}, {"extra", " "}, {"userGuid", guid}});
    // A kept-alive connection that was answered once: the service serves it now.
    RawConnection raw(service.port);
    ASSERT_TRUE(raw.connected);
    ASSERT_TRUE(raw.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    ASSERT_EQ(raw.readUntil("\r\n\r\nok").substr(0, 15), "HTTP/1.1 200 OK");
    const std::size_t half = body.size() / 2;
    ASSERT_TRUE(raw.send("POST /entry/upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; "
                         "boundary=b0undary\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, half)));

    service.signal(SIGTERM);
    ASSERT_NE(service.waitFor("SIGTERM: finishing the requests in flight"), "") << service.log();
    // Once it no longer takes connections, the rest of the upload goes.
    bool refused = false;
    for (int i = 0; i < 500 && !refused; ++i) refused = !RawConnection(service.port).connected;
    EXPECT_TRUE(refused) << "new connections are turned away";
    ASSERT_TRUE(raw.send(body.substr(half)));
    const std::string answer = raw.readUntil("\r\n\r\n");
    EXPECT_EQ(answer.substr(0, 15), "HTTP/1.1 200 OK") << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_EQ(service.exitCode(), 0) << service.log();
}

// Two service processes on one PostgreSQL database, as behind a load balancer: uploads sent to both
// at once lose and double nothing, and the budget of new identifiers for an address is one budget
// whichever process answers.
TEST(LeaderboardExecutable, TwoProcessesOnOnePostgresShareTablesAndBudgets) {
    std::string skip;
    const std::string database = freshDatabase(Backend::PostgreSQL, skip);
    if (database.empty()) GTEST_SKIP() << skip;
    constexpr int kBudget = 20;
    const std::vector<std::string> args = {"--db", database, "--upload-limit", "0", "--address-upload-limit", "0",
                                           "--authorize-limit", std::to_string(kBudget)};
    ServiceProcess first(args), second(args);
    ASSERT_GT(first.port, 0) << first.log();
    ASSERT_GT(second.port, 0) << second.log();
    const int ports[] = {first.port, second.port};

    const std::vector<std::string> guids = stormUsers(first.port, second.port);
    constexpr int kUsers = kStormUsers;
    EXPECT_EQ(uploadStorm(first.port, second.port,
                          [&](int u, int score, bool, int t, int i) {
                              return httplib::MultipartFormDataItems{
                                  {"publicKey", kKey, "", ""},
                                  {"username", "P" + std::to_string(u), "", ""},
                                  {"score", std::to_string(score), "", ""},
                                  {"extra", " ", "", ""},
                                  {"userGuid", guids[std::size_t(u)], "", ""},
                                  {"submissionId", std::to_string(t) + "-" + std::to_string(i), "", ""}};
                          }),
              0);

    for (int port : ports) {
        httplib::Client reader("127.0.0.1", port);
        auto res = reader.Get("/get?publicKey=" + kKey + "&take=1000");
        ASSERT_TRUE(res && res->status == 200);
        const nlohmann::json rows = nlohmann::json::parse(res->body);
        ASSERT_EQ(rows.size(), std::size_t(kUsers)) << "one entry per user, none lost, none doubled";
        for (const auto& row : rows) {
            const int u = std::stoi(row["Username"].get<std::string>().substr(1));
            EXPECT_EQ(row["Score"], 1000 + u) << "user " << u << " keeps the best score sent";
        }
    }

    // The budget: kUsers identifiers were issued already; asking both in turn grants the rest of
    // one budget, not of two.
    int granted = kUsers;
    std::string retryAfter;
    for (int i = 0; i < 2 * kBudget; ++i) {
        httplib::Client via("127.0.0.1", ports[i % 2]);
        auto res = via.Get("/authorize");
        ASSERT_TRUE(res);
        granted += res->status == 200;
        if (res->status == 429) retryAfter = res->get_header_value("Retry-After");
    }
    EXPECT_EQ(granted, kBudget);
    EXPECT_GE(std::atoi(retryAfter.c_str()), 1);

    first.signal(SIGTERM);
    second.signal(SIGTERM);
    EXPECT_EQ(first.exitCode(), 0) << first.log();
    EXPECT_EQ(second.exitCode(), 0) << second.log();
}

}  // namespace
}  // namespace iw::test

namespace iw::test {
namespace {

// Replay checks finished, whatever their outcome, as /metrics counts them.
int checksFinished(const std::string& metrics) {
    const std::string line = "ironwing_replay_checks_total{";
    int total = 0;
    for (std::size_t at = metrics.find(line); at != std::string::npos; at = metrics.find(line, at + 1)) {
        const std::size_t end = metrics.find('\n', at);
        const std::size_t space = metrics.rfind(' ', end);
        total += std::atoi(metrics.c_str() + space + 1);
    }
    return total;
}

// The service as deployed, with no --replay-checker: it finds the real ironwing-replay-check beside
// itself and checks a zone run the game recorded. The run's own score is verified; the same run
// submitted with its score edited stays unverified. (No memory cap: a sanitizer build's checker
// would not fit in one.)
TEST(LeaderboardExecutable, TheRealCheckerBesideTheServiceVerifiesARecordedRun) {
    const std::string file = std::string(IRONWING_TEST_DATA) + "/replays/SceneOne.iwr";
    const ReplayRead read = readReplayFile(file, std::size_t(Key::Count));
    ASSERT_TRUE(read.replay) << read.error;
    const int score = read.replay->finalScore;
    ASSERT_EQ(read.replay->savedAt("TrueScore"), 0) << "a run's first zone starts from nothing";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    ServiceProcess service({"--db", ":memory:", "--upload-limit", "0", "--address-upload-limit", "0",
                            "--replay-memory-mb", "0"});
    ASSERT_GT(service.port, 0) << service.log();
    httplib::Client http("127.0.0.1", service.port);
    const struct {
        const char* what;
        int submitted;
        bool verified;
    } cases[] = {{"the run's own score", score, true}, {"the score edited", score + 1000, false}};
    int uploads = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string guid = http.Get("/authorize")->body;
        httplib::MultipartFormDataItems form = {{"publicKey", kKey, "", ""},
                                                {"username", "ACE", "", ""},
                                                {"score", std::to_string(c.submitted), "", ""},
                                                {"extra", " ", "", ""},
                                                {"userGuid", guid, "", ""},
                                                {"replay", bytes, "zone.iwr", "application/octet-stream"}};
        auto res = http.Post("/entry/upload", form);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        // The check runs after the answer; its flag lands in the row once it is over.
        ++uploads;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (checksFinished(http.Get("/metrics")->body) < uploads) {
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << service.log();
            ::poll(nullptr, 0, 20);   // a bound on a broken test, not a measured wait
        }
        nlohmann::json mine;
        auto rows = http.Get("/get?publicKey=" + kKey + "&userGuid=" + guid);
        ASSERT_TRUE(rows && rows->status == 200);
        for (const auto& r : nlohmann::json::parse(rows->body))
            if (r["UserGuid"] == guid) mine = r;
        ASSERT_FALSE(mine.is_null());
        EXPECT_EQ(mine["Score"], c.submitted);
        EXPECT_EQ(mine["Verified"], c.verified) << service.log();
    }
}

}  // namespace
}  // namespace iw::test
