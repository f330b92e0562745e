/*
 * Checks the public leaderboard page from the outside: over HTTP with a plain client, then in
 * headless Chromium. The fixture starts a service on a local port and connects a client to it, and
 * each test writes its rows straight into the service's store before it requests a page. The HTTP
 * tests search the served markup for exact strings. The browser test searches the document that
 * the parser built from that markup, so a name that turned into an element would show up there.
 */
#include "server/public_page.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/username.h"
#include "tests/support/live_leaderboard.h"

namespace iw::test {
namespace {

using server::htmlEscape;

const std::string kKey = "60429105f6f4a612a4f9b498cb82bcf9b24bbbe90d79fc2933dcfcc1437fa3e9";
// A second table for the test that lists tables. It must hold fewer entries than the one under
// kKey, because a request that names no table opens the largest.
const std::string kOtherKey = std::string(64, 'b');

// Names a player could type that would be markup if they were pasted into the page as they are.
const std::vector<std::string> kHostileNames = {
    "<script>alert(1)</script>",
    "<img src=x onerror=alert(2)>",
    "\"><b id=\"quoted\">Q",
    "'; DROP TABLE--",
    "A&amp;B",
};

// Escaping must not treat its input as already escaped: "&amp;" becomes "&amp;amp;", so a reader
// sees the five characters that were typed. The last case shows that text outside ASCII passes
// through unchanged.
TEST(PublicPage, EscapesMarkupCharacters) {
    struct Case {
        std::string raw, escaped;
    } cases[] = {
        {"ACE", "ACE"},
        {"<script>", "&lt;script&gt;"},
        {"a\"b'c", "a&quot;b&#39;c"},
        {"&amp;", "&amp;amp;"},
        {"ŽELJKO ✈", "ŽELJKO ✈"},
    };
    for (const Case& c : cases) EXPECT_EQ(htmlEscape(c.raw), c.escaped) << c.raw;
}

// The service with a table of `rows` entries, ranked by score, and one row per hostile name on top.
class PublicPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test gets as far
        // as using a null http.
        ASSERT_GT(service.start(), 0);
        http = std::make_unique<httplib::Client>("127.0.0.1", service.port());
    }
    // Gives each row of one call its own score, so the ranks never depend on how ties are broken.
    // Top names get 1000000, 999999 and so on; the pilots get 50000, 49990, 49980, which puts them
    // below.
    void fill(int rows, const std::vector<std::string>& topNames = {}) {
        int n = 0;
        for (const std::string& name : topNames) {
            // A refused name returns from fill alone. The calling test carries on with fewer rows,
            // though it is already marked as failed.
            ASSERT_TRUE(server::isUsername(name)) << "the service takes " << name;
            add(kKey, name, 1'000'000 - n++);
        }
        for (int i = 0; i < rows; ++i) add(kKey, "PILOT" + std::to_string(i), 50'000 - i * 10);
    }
    // Takes a new user for each row, since the store keeps one entry per user and table and a
    // reused guid would not add a row. The counter belongs to the fixture, so guids stay distinct
    // across several calls of fill.
    void add(const std::string& key, const std::string& name, int score) {
        const std::string guid = "user-" + std::to_string(users++);
        service.store().addUser(guid, 0);
        // The time is exactly midnight UTC, so a page that formatted dates in a zone west of
        // Greenwich would show 2025-12-24 and fail the date check.
        service.store().upload(key, guid, name, score, " ", 1'766'620'800);  // 2025-12-25
    }
    // The query brings its own "?". The Accept header has to name text/html, since without it the
    // same address answers with the plain line.
    httplib::Result page(const std::string& query = "") {
        return http->Get("/" + query, httplib::Headers{{"Accept", "text/html,application/xhtml+xml,*/*;q=0.8"}});
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    // Declared before http, so the client is destroyed first, while the service still exists.
    LiveLeaderboard service{nullptr};
    std::unique_ptr<httplib::Client> http;
    int users = 0;
};

TEST_F(PublicPageTest, OtherClientsStillGetThePlainLine) {
    fill(3);
    for (const char* accept : {"", "*/*", "text/plain"}) {
        auto res = accept[0] ? http->Get("/", httplib::Headers{{"Accept", accept}}) : http->Get("/");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, "ironwing leaderboard") << accept;
    }
}

TEST_F(PublicPageTest, ShowsTheTableWithEveryNameEscapedAndNoScript) {
    fill(3, kHostileNames);
    auto res = page();
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(res->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
    for (const std::string& name : kHostileNames)
        EXPECT_NE(res->body.find("<td class=\"name\">" + htmlEscape(name) + "</td>"), std::string::npos) << name;
    // The page has no script or image of its own, so a single hit anywhere in the body means that
    // a name got through as markup.
    EXPECT_EQ(res->body.find("<script"), std::string::npos);
    EXPECT_EQ(res->body.find("<img"), std::string::npos);
    EXPECT_EQ(res->body.find("id=\"quoted\""), std::string::npos);
    EXPECT_NE(res->body.find("<td class=\"score\">1000000</td>"), std::string::npos);
    EXPECT_NE(res->body.find("<td class=\"date\">2025-12-25</td>"), std::string::npos);
    // No entry is verified yet, so the column is there but hidden.
    EXPECT_NE(res->body.find("<th class=\"verified\" scope=\"col\" hidden>"), std::string::npos);
    // One cell per row, here 5 + 3 = 8. Hiding the heading alone would leave the cells visible, so
    // each cell must carry the attribute.
    EXPECT_EQ(count(res->body, "<td class=\"verified\" hidden>"), int(kHostileNames.size()) + 3);
    // Under nosniff a browser drops a style sheet whose type is not text/css, so the content type
    // matters here as much as the status.
    auto css = http->Get("/style.css");
    ASSERT_TRUE(css);
    EXPECT_EQ(css->status, 200);
    EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

TEST_F(PublicPageTest, PagesThroughTheTableAndRefusesBadPageNumbers) {
    fill(60);  // 25 + 25 + 10
    struct Case {
        std::string query;
        int firstRank, rows;
        bool previous, next;
    } cases[] = {
        {"", 1, 25, false, true},
        {"?page=1", 1, 25, false, true},
        {"?page=2", 26, 25, true, true},
        {"?table=" + kKey + "&page=3", 51, 10, true, false},
        {"?page=9", 0, 0, true, false},  // past the end: an empty page that links back
    };
    for (const Case& c : cases) {
        auto res = page(c.query);
        ASSERT_TRUE(res) << c.query;
        ASSERT_EQ(res->status, 200) << c.query;
        const std::string& b = res->body;
        EXPECT_EQ(count(b, "<td class=\"rank\">"), c.rows) << c.query;
        if (c.rows > 0) {
            // Checking the first and last rank pins the whole slice: page 3 starts at 51 and ends
            // at 51 + 10 - 1 = 60.
            EXPECT_NE(b.find("<td class=\"rank\">" + std::to_string(c.firstRank) + "</td>"), std::string::npos);
            EXPECT_NE(b.find("<td class=\"rank\">" + std::to_string(c.firstRank + c.rows - 1) + "</td>"),
                      std::string::npos);
        } else {
            EXPECT_NE(b.find("No entries on this page."), std::string::npos);
        }
        EXPECT_EQ(b.find("rel=\"prev\"") != std::string::npos, c.previous) << c.query;
        EXPECT_EQ(b.find("rel=\"next\"") != std::string::npos, c.next) << c.query;
        // 60 rows at 25 a page round up to 3 pages, and the page past the end still states that
        // total.
        EXPECT_NE(b.find("of 3"), std::string::npos) << c.query;
    }
    // The link names the table although the request did not, so paging stays on the same table
    // even if another becomes the largest. Its ampersand is escaped because it stands in an
    // attribute.
    EXPECT_NE(page("?page=2")->body.find("href=\"/?table=" + kKey + "&amp;page=3\""), std::string::npos);
    // A page past the end is a valid request, but zero, negative, non-numeric and overflowing
    // numbers are refused. The last query decodes to "<script>", so a refusal that echoed it raw
    // would fail the check for "<".
    for (const char* bad : {"?page=0", "?page=-1", "?page=two", "?page=99999999999", "?table=%3Cscript%3E"}) {
        auto res = page(bad);
        ASSERT_TRUE(res) << bad;
        EXPECT_EQ(res->status, 400) << bad;
        EXPECT_EQ(res->body.find('<'), std::string::npos) << "the refusal is plain text";
    }
}

TEST_F(PublicPageTest, ListsTheTablesAndShowsTheOneAsked) {
    auto empty = page();
    ASSERT_TRUE(empty);
    EXPECT_NE(empty->body.find("No scores yet."), std::string::npos);
    fill(4);
    add(kOtherKey, "ONLYHERE", 77);
    const std::string first = page()->body;
    EXPECT_NE(first.find("PILOT0"), std::string::npos) << "the largest table comes first";
    EXPECT_EQ(first.find("ONLYHERE"), std::string::npos);
    EXPECT_NE(first.find("href=\"/?table=" + kOtherKey + "&amp;page=1\""), std::string::npos);
    const std::string other = page("?table=" + kOtherKey)->body;
    EXPECT_NE(other.find("ONLYHERE"), std::string::npos);
    EXPECT_EQ(other.find("PILOT0"), std::string::npos);
}

// ---- in a real browser: Chromium from Debian, headless

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        // The full path is returned because execv does not search PATH itself.
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Runs the browser with `args` and a fresh profile; its standard output goes to `out`. False when it
// did not end with status 0 within a minute.
bool runBrowser(const std::string& browser, const std::filesystem::path& dir, std::vector<std::string> args,
                const std::filesystem::path& out) {
    std::vector<std::string> argv = {browser,
                                     "--headless",
                                     "--disable-gpu",
                                     "--disable-quic",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + (dir / "profile").string()};
    if (::geteuid() == 0) argv.push_back("--no-sandbox");  // the sandbox refuses to run as root
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> raw;
        // These pointers refer into argv's strings, so argv must not change between here and
        // execv.
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(126);
        // Appends, so the log keeps the output of both browser runs of a test, while `out` starts
        // anew for each.
        if (!std::freopen((dir / "browser.log").c_str(), "a", stderr)) std::_Exit(126);
        ::execv(raw[0], raw.data());
        // Reached only when execv fails. _Exit ends the child here, so it never returns into gtest
        // and runs the remaining tests a second time.
        std::_Exit(127);
    }
    // A bounded wait for the browser process, polled.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // After the kill, a blocking wait collects the child, so no zombie process is left behind.
        if (std::chrono::steady_clock::now() > limit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        ::usleep(20'000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string slurp(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, so the caller's own checks report the
    // failure.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PublicPageTest, HostileNamesRenderAsTextInABrowser) {
    const std::string browser = findOnPath("chromium");
    if (browser.empty()) GTEST_SKIP() << "chromium is not on PATH (bash tools/install-deps.sh installs it)";
    fill(30, kHostileNames);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ironwing-page-" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers under the same name are cleared first. The
    // directory must exist before the browser runs, as its output files are opened inside it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string url = "http://127.0.0.1:" + std::to_string(service.port()) + "/";

    ASSERT_TRUE(runBrowser(browser, dir, {"--dump-dom", url}, dir / "dom.html")) << slurp(dir / "browser.log");
    const std::string dom = slurp(dir / "dom.html");
    ASSERT_NE(dom.find("<table>"), std::string::npos) << dom;
    // The parsed document holds each name as text in its cell, and no element a name could have made.
    // (A serialised text node escapes &, < and > only.)
    auto asText = [](const std::string& name) {
        // Differs from htmlEscape in leaving quotes alone: the name that starts with an apostrophe
        // is served with "&#39;" but comes back from the browser with the plain character.
        std::string out;
        for (char c : name) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        return out;
    };
    for (const std::string& name : kHostileNames)
        EXPECT_NE(dom.find("<td class=\"name\">" + asText(name) + "</td>"), std::string::npos) << name;
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    EXPECT_EQ(dom.find("<b id="), std::string::npos);
    EXPECT_NE(dom.find("rel=\"next\""), std::string::npos) << "35 entries fill two pages";

    const std::filesystem::path shot = dir / "page.png";
    // The browser writes the image itself to the path in --screenshot, so its standard output goes
    // to a separate file.
    ASSERT_TRUE(runBrowser(browser, dir, {"--window-size=900,1400", "--hide-scrollbars", "--screenshot=" + shot.string(), url},
                           dir / "screenshot.log"))
        << slurp(dir / "browser.log");
    const std::string png = slurp(shot);
    ASSERT_GT(png.size(), 10'000u) << "a screenshot of a filled page";
    // These eight bytes open every PNG file, so other content under that name fails here.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::cout << "[ screenshot ] " << shot.string() << "\n";
    // The screenshot stays for a look; the profile goes.
    std::filesystem::remove_all(dir / "profile");
}

}  // namespace
}  // namespace iw::test
