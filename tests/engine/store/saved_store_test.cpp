/*
 * Runs SavedStore against real SQLite files in a temporary directory. A write can be read back at
 * once, reaches the file in one transaction at endFrame, or in the destructor for the last frame,
 * and is then checked through a second connection or a reopened store. Kills and full disks are
 * played out in forked children, so they cannot hit the test runner. An unusable file is moved
 * aside for a fresh one, left alone while the store runs in memory, or read without saving; the
 * log's error count is checked alongside.
 */
#include "engine/store/saved_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace iw {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, because a stream that failed to open yields
// no characters. walCommits relies on this when there is no WAL.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on each run and a
// failure can be repeated.
std::string garbage(unsigned seed, std::size_t size) {
    std::mt19937 rng(seed);
    std::string s(size, '\0');
    for (char& c : s) c = char(rng() & 0xff);
    return s;
}

// A damaged database: the SQLite header, then noise where its pages should be.
std::string damagedDatabase(unsigned seed, std::size_t size) {
    // The length is passed because the header's 16th byte is a NUL, at which a plain C string
    // would end after 15. size must be at least 16, or the subtraction wraps around.
    return std::string("SQLite format 3\0", 16) + garbage(seed, size - 16);
}

// Runs SQL on the file through a connection of its own, as another program would.
void execOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT_EQ leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // err stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Number of committed transactions in the WAL since it was last reset: a commit is the frame whose
// header carries the database size after the commit; frames from before a reset have old salts.
int walCommits(const fs::path& db) {
    const std::string wal = readBytes(fs::path(db.string() + "-wal"));
    // WAL header fields are big-endian: the bytes 00 00 10 00 give 4096. The step through uint8_t
    // keeps bytes of 0x80 and above from being sign-extended.
    auto be32 = [&](std::size_t at) {
        return uint32_t(uint8_t(wal[at])) << 24 | uint32_t(uint8_t(wal[at + 1])) << 16 |
               uint32_t(uint8_t(wal[at + 2])) << 8 | uint32_t(uint8_t(wal[at + 3]));
    };
    // Shorter than the 32-byte file header means that there is no WAL or an empty one, so nothing
    // is committed in it.
    if (wal.size() < 32) return 0;
    const std::size_t pageSize = be32(8);
    int commits = 0;
    // A frame is a 24-byte header and one page. With pages of 4096 bytes the frames start at 32,
    // 4152 and 8272. A frame cut off at the end of the file fails the condition and is not
    // counted.
    for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
        // A frame's two salts sit at offsets 8 and 12 of its header, the current ones at 16 and 20
        // of the file. After a reset the WAL is filled again from the front, so the first mismatch
        // ends the current frames.
        if (be32(at + 8) != be32(16) || be32(at + 12) != be32(20)) break;
        if (be32(at + 4) != 0) ++commits;
    }
    return commits;
}

// Rows as another connection sees them, "key=int" or "key='text'".
std::vector<std::string> committedRows(const fs::path& file) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // A read-only connection neither creates a missing file nor changes the one it checks. On
    // failure the marker row makes the comparison in the test fail with the cause in view.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {"<cannot open>"};
    sqlite3_stmt* s = nullptr;
    // Without the table, s stays null; stepping a null statement gives an error code, so the
    // result is empty. The rows sort by byte value, capitals first, which is why UnlockedNumber
    // comes before player in the expected lists.
    sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM saved_values ORDER BY key", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::string row = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The value's column tells its kind: a null int_value means that the row holds text.
        if (sqlite3_column_type(s, 1) != SQLITE_NULL)
            row += "=" + std::to_string(sqlite3_column_int64(s, 1));
        else
            row += "='" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))) + "'";
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// Runs `body` in a child process and returns its wait status; the child ends by _exit or a signal,
// never by returning into the test runner.
int inChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Reached only when the body neither exits nor dies; 100 lies outside the codes the bodies
        // use. _exit skips exit handlers and does not flush the stdio buffers copied from the
        // parent, which would print their contents twice.
        _exit(100);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Gives each test its own directory, a save path where nothing exists yet, and one log shared by
// the stores opened through openStore. Errors add up in that log until a test clears it.
class SavedStoreTest : public ::testing::Test {
protected:
    SavedStoreTest() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char name[] = "/tmp/iw-saved-store-XXXXXX";
        dir = mkdtemp(name);
        file = dir / "saves.db";
        log.setEcho(false);
    }
    ~SavedStoreTest() override {
        // With an error code, a failed removal does not throw out of the destructor, which would
        // end the whole run.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    SavedStore openStore() { return SavedStore::open(file, log); }
    // aside(1) is saves.db.corrupt-1 and aside(1, "-wal") is saves.db.corrupt-1-wal: the number
    // comes before the suffix.
    fs::path aside(int n, const char* suffix = "") const {
        return fs::path(file.string() + ".corrupt-" + std::to_string(n) + suffix);
    }

    fs::path dir;
    fs::path file;
    Log log;
};

// --- Values and kinds ---

TEST_F(SavedStoreTest, ValuesSurviveCloseAndReopen) {
    {
        SavedStore store = openStore();
        store.setInt("UnlockedNumber", 4);
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.setInt("zero", 0);
        store.setString("player", "a1b2-c3");
        store.setString("empty", "");
        // The lengths are given because a plain C string would end at the NUL. The key would then
        // be "nul", which must be absent after reopening.
        store.setString(std::string("nul\0key", 7), std::string("x\0y", 3));
        store.setString("BestScore", "to be replaced");
        store.endFrame();
        store.setInt("BestScore", 1200);  // other kind in a later frame
        store.setInt("gone", 7);
        store.endFrame();
        store.deleteKey("gone");
        store.setInt("TrueScore", 50);  // this frame is written only by the destructor
    }
    // The first store has to be gone by now: its destructor writes TrueScore, and a second store
    // opened beside a living one does not save.
    SavedStore store = openStore();
    EXPECT_EQ(store.getInt("UnlockedNumber"), 4);
    EXPECT_EQ(store.getInt("min"), INT32_MIN);
    EXPECT_EQ(store.getInt("max"), INT32_MAX);
    EXPECT_TRUE(store.hasKey("zero"));
    EXPECT_EQ(store.getString("player"), "a1b2-c3");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty"), "");
    EXPECT_EQ(store.getString(std::string("nul\0key", 7)), std::string("x\0y", 3));
    EXPECT_FALSE(store.hasKey("nul"));
    EXPECT_EQ(store.getInt("BestScore"), 1200);
    // The later integer replaced the text of the earlier frame, so no trace of the old kind may be
    // left.
    EXPECT_EQ(store.getString("BestScore"), "");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getInt("TrueScore"), 50);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(SavedStoreTest, DeleteAllClearsTheFileAndKeepsLaterWritesOfTheFrame) {
    {
        SavedStore store = openStore();
        store.setInt("a", 1);
        store.setString("b", "two");
        store.endFrame();
        store.setInt("c", 3);
        // Order within the frame counts: this drops a and b, already in the file, and c, still
        // waiting, while the key set afterwards is kept.
        store.deleteAll();
        store.setInt("after", 9);
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_FALSE(store.hasKey("c"));
        store.endFrame();
    }
    EXPECT_EQ(committedRows(file), std::vector<std::string>{"after=9"});
    SavedStore store = openStore();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getInt("after"), 9);
}

TEST_F(SavedStoreTest, AbsentAndWrongKindKeysReadZeroAndEmpty) {
    // A row holds the writes of one frame and what each kind of read must then give for "k". Reads
    // do not convert between kinds: the string "12" reads as the integer 0.
    struct Case {
        const char* name;
        std::function<void(SavedStore&)> write;
        int expectInt;
        std::string expectString;
        bool expectKey;
    };
    const Case cases[] = {
        {"never written", [](SavedStore&) {}, 0, "", false},
        {"int read as string", [](SavedStore& s) { s.setInt("k", 5); }, 5, "", true},
        {"string read as int", [](SavedStore& s) { s.setString("k", "12"); }, 0, "12", true},
        {"int replaced by string", [](SavedStore& s) { s.setInt("k", 5), s.setString("k", "x"); }, 0, "x",
         true},
        {"string replaced by int", [](SavedStore& s) { s.setString("k", "x"), s.setInt("k", -3); }, -3, "",
         true},
        {"deleted", [](SavedStore& s) { s.setInt("k", 5), s.deleteKey("k"); }, 0, "", false},
        {"deleted then rewritten",
         [](SavedStore& s) { s.setInt("k", 5), s.deleteKey("k"), s.setInt("k", 6); }, 6, "", true},
        {"all deleted", [](SavedStore& s) { s.setInt("k", 5), s.deleteAll(); }, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove(file, ec);
        // Same answers in memory, from the file after a frame, and after reopening.
        SavedStore memory = SavedStore::inMemory();
        c.write(memory);
        // Held in an optional so that reset() can close it before the file is opened again, while
        // the loop above can still treat it like the store in memory.
        std::optional<SavedStore> onDisk(openStore());
        c.write(*onDisk);
        onDisk->endFrame();
        for (SavedStore* s : {&memory, &*onDisk}) {
            EXPECT_EQ(s->getInt("k"), c.expectInt);
            EXPECT_EQ(s->getString("k"), c.expectString);
            EXPECT_EQ(s->hasKey("k"), c.expectKey);
            EXPECT_EQ(s->getInt("other"), 0);
        }
        onDisk.reset();
        SavedStore reopened = openStore();
        EXPECT_EQ(reopened.getInt("k"), c.expectInt);
        EXPECT_EQ(reopened.getString("k"), c.expectString);
        EXPECT_EQ(reopened.hasKey("k"), c.expectKey);
    }
}

// --- Frames, transactions, durability ---

TEST_F(SavedStoreTest, EachFrameWritesItsChangesInOneTransaction) {
    SavedStore store = openStore();
    // Opening may leave commits of its own in the WAL, so later counts are measured from this one.
    const int atOpen = walCommits(file);

    // Five calls on three keys end as two rows: the last UnlockedNumber wins, and BestScore, set
    // and deleted in the same frame, leaves nothing.
    store.setInt("UnlockedNumber", 1);
    store.setInt("UnlockedNumber", 2);
    store.setString("player", "p");
    store.setInt("BestScore", 10);
    store.deleteKey("BestScore");
    EXPECT_TRUE(store.hasUnsavedWrites());
    EXPECT_TRUE(committedRows(file).empty()) << "writes must wait for the end of the frame";
    EXPECT_EQ(walCommits(file), atOpen);

    store.endFrame();
    EXPECT_FALSE(store.hasUnsavedWrites());
    EXPECT_EQ(walCommits(file), atOpen + 1);
    EXPECT_EQ(committedRows(file), (std::vector<std::string>{"UnlockedNumber=2", "player='p'"}));

    for (int frame = 0; frame < 3; ++frame) store.endFrame();
    EXPECT_EQ(walCommits(file), atOpen + 1) << "a frame without changes writes nothing";

    for (int frame = 0; frame < 3; ++frame) {
        store.setInt("TrueScore", frame);
        store.setInt("frame" + std::to_string(frame), frame);
        store.endFrame();
    }
    // One commit from the first frame and one for each of the three that changed something; the
    // idle frames between them add none.
    EXPECT_EQ(walCommits(file), atOpen + 4);
    EXPECT_EQ(store.getInt("TrueScore"), 2);
}

// A write of a frame that ended is in the file even when the process is killed right after; a
// write of the frame that never ended was never handed to SQLite, so it is lost.
TEST_F(SavedStoreTest, WritesOfEndedFramesSurviveSigkill) {
    // The store is opened inside the child because an SQLite connection must not be carried across
    // a fork.
    const int status = inChild([&] {
        Log childLog;
        childLog.setEcho(false);
        SavedStore store = SavedStore::open(file, childLog);
        store.setInt("UnlockedNumber", 3);
        store.endFrame();
        store.setInt("UnlockedNumber", 4);
        store.setString("player", "abc");
        store.endFrame();
        store.setInt("BestScore", 999);  // frame never ends
        // SIGKILL cannot be caught, so no destructor gets the chance to write the open frame.
        raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    // The killed process never closed its database, so this open has to pick up the commits from
    // the WAL it left.
    SavedStore store = openStore();
    EXPECT_EQ(store.getInt("UnlockedNumber"), 4);
    EXPECT_EQ(store.getString("player"), "abc");
    EXPECT_FALSE(store.hasKey("BestScore"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The file stays locked for writing by another connection: the frame's write fails, is logged
// once, stays readable and unsaved, and goes through on the first frame after the lock is gone.
TEST_F(SavedStoreTest, WriteBlockedByAnotherWriterIsRetriedNextFrame) {
    SavedStore store = openStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without changing anything; the store's own write has to wait
    // for it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("UnlockedNumber", 5);
    for (int frame = 0; frame < 3; ++frame) store.endFrame();
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(store.hasUnsavedWrites());
    EXPECT_EQ(store.getInt("UnlockedNumber"), 5);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Joins the write left over from the blocked frames, so a single endFrame has to bring both
    // keys into the file.
    store.setString("player", "late");
    store.endFrame();
    EXPECT_FALSE(store.hasUnsavedWrites());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(committedRows(file), (std::vector<std::string>{"UnlockedNumber=5", "player='late'"}));
}

// Disk full, simulated with a file size limit of 0 in a child: the transaction fails part way
// and is rolled back; the values stay in memory and are written once space is back.
TEST_F(SavedStoreTest, WriteFailingOnFullDiskIsRetriedNextFrame) {
    const int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);  // get EFBIG from write() instead of dying
        Log childLog;
        childLog.setEcho(false);
        SavedStore store = SavedStore::open(file, childLog);
        store.setInt("UnlockedNumber", 1);
        store.endFrame();

        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t normal = limit.rlim_cur;
        // Only the soft limit is lowered. A process may raise that again up to its hard limit,
        // which the recovery below needs.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setInt("UnlockedNumber", 2);
        store.setString("big", std::string(20000, 'z'));
        store.endFrame();
        store.endFrame();
        // A failed gtest check in the child would not reach the parent, so each check has an exit
        // code of its own that tells which one failed.
        if (childLog.count(LogLevel::Error) != 1) _exit(1);
        if (!store.hasUnsavedWrites()) _exit(2);
        if (store.getInt("UnlockedNumber") != 2 || store.getString("big").size() != 20000) _exit(3);

        limit.rlim_cur = normal;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.endFrame();
        if (store.hasUnsavedWrites()) _exit(4);
        _exit(0);  // no destructor: the frame alone must have made it durable
    });
    // The exit code means something only after a normal exit, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "failed check in the child";

    SavedStore store = openStore();
    EXPECT_EQ(store.getInt("UnlockedNumber"), 2);
    EXPECT_EQ(store.getString("big"), std::string(20000, 'z'));
}

// --- Unusable files ---

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class SavedStoreBadFileTest : public SavedStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SavedStoreBadFileTest, IsMovedAsideAndTheStoreStartsFresh) {
    GetParam().make(file);
    // Has to be read before the store opens, because opening moves the file away.
    const std::string before = readBytes(file);

    {
        SavedStore store = openStore();
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        // Everything after this would also work in memory until the reopen, so the test stops here
        // if no file is in use.
        ASSERT_EQ(store.file(), std::optional<fs::path>(file)) << "runs on a fresh file, not in memory";
        EXPECT_FALSE(store.hasKey("UnlockedNumber"));
        EXPECT_FALSE(store.hasKey("player"));
        store.setInt("UnlockedNumber", 2);
        store.endFrame();
        EXPECT_FALSE(store.hasUnsavedWrites());
    }
    ASSERT_TRUE(fs::exists(aside(1)));
    EXPECT_EQ(readBytes(aside(1)), before) << "the file is kept as it was found";

    // Drops the error of the first open, so the count below belongs to the reopen alone.
    log.clear();
    SavedStore reopened = openStore();
    EXPECT_EQ(reopened.getInt("UnlockedNumber"), 2);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_FALSE(fs::exists(aside(2)));
}

INSTANTIATE_TEST_SUITE_P(
    DamagedSaves, SavedStoreBadFileTest,
    ::testing::Values(
        BadFile{"HeaderThenNoise", [](const fs::path& f) { writeBytes(f, damagedDatabase(7, 8192)); }},
        BadFile{"WrongValueType",
                [](const fs::path& f) {
                    Log quiet;
                    quiet.setEcho(false);
                    // The temporary store is destroyed at the end of this statement, which writes
                    // the value and closes the file before execOn opens it.
                    SavedStore::open(f, quiet).setInt("UnlockedNumber", 4);
                    // SQLite accepts text here, so the database itself stays sound; what is wrong
                    // is the kind of one value.
                    execOn(f, "INSERT INTO saved_values VALUES('player', 'not a number', NULL)");
                }},
        BadFile{"Truncated",
                [](const fs::path& f) {
                    {
                        Log quiet;
                        quiet.setEcho(false);
                        SavedStore store = SavedStore::open(f, quiet);
                        // 400 values of 300 characters make 120,000 bytes spread over many pages,
                        // so half of the file still begins with a good header but lacks pages.
                        for (int i = 0; i < 400; ++i)
                            store.setString("player" + std::to_string(i), std::string(300, 'v'));
                    }
                    // The store is closed by now. Closing the last connection moves the WAL's
                    // contents into the main file, so these bytes are the whole save.
                    const std::string whole = readBytes(f);
                    writeBytes(f, whole.substr(0, whole.size() / 2));
                }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// What sits at the save path but is no save of ours (a directory given to --save, a text file,
// another program's database) is never renamed or changed: one clear error, and a run without
// saving.
class SavedStoreForeignFileTest : public SavedStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SavedStoreForeignFileTest, IsLeftAsItIsAndTheRunDoesNotSave) {
    GetParam().make(file);
    const bool isDirectory = fs::is_directory(file);
    // A directory has no bytes to compare, so its photo.jpg is checked at the end instead.
    const std::string before = isDirectory ? "" : readBytes(file);
    {
        SavedStore store = openStore();
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        // No file in use means that nothing is saved, yet the value set next must still read back
        // during the run.
        EXPECT_EQ(store.file(), std::nullopt);
        store.setInt("UnlockedNumber", 2);
        store.endFrame();
        EXPECT_EQ(store.getInt("UnlockedNumber"), 2);
    }
    EXPECT_FALSE(fs::exists(aside(1)));
    if (isDirectory)
        EXPECT_TRUE(fs::exists(file / "photo.jpg"));
    else
        EXPECT_EQ(readBytes(file), before);
}

// Garbage here and HeaderThenNoise above both hold noise from seed 7. What sets them apart is the
// 16-byte SQLite header: with it a file is taken for a damaged save and moved, without it the file
// is left alone.
INSTANTIATE_TEST_SUITE_P(
    NotOurs, SavedStoreForeignFileTest,
    ::testing::Values(
        BadFile{"Garbage", [](const fs::path& f) { writeBytes(f, garbage(7, 8192)); }},
        BadFile{"Text", [](const fs::path& f) { writeBytes(f, "UnlockedNumber=4\n"); }},
        BadFile{"ForeignDatabase",
                [](const fs::path& f) {
                    // A sound SQLite database whose one table is not saved_values: being readable
                    // does not make a file a save.
                    execOn(f,
                           "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
                }},
        BadFile{"Directory",
                [](const fs::path& f) {
                    fs::create_directory(f);
                    writeBytes(f / "photo.jpg", "holiday");
                }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(SavedStoreTest, LaterCorruptionsNeverOverwriteEarlierAsideFiles) {
    const std::string first = damagedDatabase(1, 4096), second = damagedDatabase(2, 4096),
                      third = damagedDatabase(3, 4096);
    writeBytes(file, first);
    { SavedStore store = openStore(); }
    // Opening has moved the first file aside and put a fresh one in its place, which this replaces
    // with new damage.
    writeBytes(file, second);
    { SavedStore store = openStore(); }
    // A stray companion file also takes its number.
    writeBytes(aside(3, "-wal"), "stray");
    writeBytes(file, third);
    { SavedStore store = openStore(); }

    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_EQ(readBytes(aside(1)), first);
    EXPECT_EQ(readBytes(aside(2)), second);
    // The number 3 is passed over as a whole: a database moved there would end up beside a WAL
    // that is not its own. The third file goes to 4.
    EXPECT_FALSE(fs::exists(aside(3)));
    EXPECT_EQ(readBytes(aside(3, "-wal")), "stray");
    EXPECT_EQ(readBytes(aside(4)), third);
}

TEST_F(SavedStoreTest, JournalFilesMoveAsideWithTheirDatabase) {
    const std::string db = damagedDatabase(4, 4096), wal = garbage(5, 4096 + 32);
    writeBytes(file, db);
    writeBytes(fs::path(file.string() + "-wal"), wal);
    {
        SavedStore store = openStore();
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        store.setInt("ControlNumber", 1);
    }
    EXPECT_EQ(readBytes(aside(1)), db);
    // SQLite looks for a WAL under the database's name plus "-wal", and the names aside keep the
    // two paired in that way.
    EXPECT_EQ(readBytes(aside(1, "-wal")), wal);
    EXPECT_EQ(SavedStore::open(file, log).getInt("ControlNumber"), 1);
}

TEST_F(SavedStoreTest, JournalWithoutItsDatabaseIsKeptAside) {
    const std::string wal = garbage(6, 1000);
    writeBytes(fs::path(file.string() + "-wal"), wal);
    SavedStore store = openStore();
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // The journal gets number 1 although no database came with it, and the store still goes on
    // with a fresh file.
    EXPECT_EQ(readBytes(aside(1, "-wal")), wal);
    EXPECT_EQ(store.file(), std::optional<fs::path>(file));
}

// A sound file that another program holds locked is not corrupt: it stays in place, untouched.
TEST_F(SavedStoreTest, FileLockedByAnotherProgramIsLeftInPlace) {
    { SavedStore::open(file, log).setInt("UnlockedNumber", 6); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its lock after COMMIT, until the mode changes or the
    // connection closes. The UPDATE writes the value already there, so it brings the lock about
    // without changing the progress.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE saved_values SET int_value = 6; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    {
        SavedStore store = openStore();
        EXPECT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_EQ(store.file(), std::nullopt);
        store.setInt("UnlockedNumber", 1);  // kept in memory only
        EXPECT_EQ(store.getInt("UnlockedNumber"), 1);
        store.endFrame();
        // A store without a file has nothing left to retry, unlike one whose file is only blocked
        // for a while.
        EXPECT_FALSE(store.hasUnsavedWrites());
    }
    // Frees the lock, so the last open can show that the file still holds 6 and not the 1 set in
    // memory.
    sqlite3_close(other);
    EXPECT_FALSE(fs::exists(aside(1)));
    log.clear();
    EXPECT_EQ(openStore().getInt("UnlockedNumber"), 6);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A full disk at start (a file size limit of 0 in a child): the save is read, its progress shown,
// nothing written, and the file stays where it is for the next start.
TEST_F(SavedStoreTest, AFullDiskAtStartReadsTheSaveAndLeavesIt) {
    { SavedStore::open(file, log).setInt("UnlockedNumber", 4); }
    // The save was written and closed by the temporary store above, before the limit applies; the
    // limit itself ends with the child.
    const int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        Log childLog;
        childLog.setEcho(false);
        SavedStore store = SavedStore::open(file, childLog);
        if (store.getInt("UnlockedNumber") != 4) _exit(1);
        // An empty file() together with a set readOnlyFile() marks a save that was loaded but will
        // not be written. A run purely in memory, by contrast, has loaded nothing.
        if (store.file() || store.readOnlyFile() != std::optional<fs::path>(file)) _exit(2);
        if (childLog.count(LogLevel::Error) != 1) _exit(3);
        // Must stay in the child's memory: the parent reads 4 from the file afterwards.
        store.setInt("UnlockedNumber", 5);
        store.endFrame();
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "failed check in the child";
    EXPECT_FALSE(fs::exists(aside(1)));
    log.clear();
    SavedStore store = openStore();
    EXPECT_EQ(store.getInt("UnlockedNumber"), 4);
    EXPECT_EQ(store.file(), std::optional<fs::path>(file));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A read-only save directory: progress is loaded and shown, nothing is saved.
TEST_F(SavedStoreTest, AReadOnlyDirectoryStillLoadsTheProgress) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    { SavedStore::open(file, log).setInt("UnlockedNumber", 3); }
    // Without the write permission no files can be created in the directory, and SQLite needs some
    // beside a database in WAL mode. The save itself can still be opened.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    SavedStore store = openStore();
    // Restored before the first check, so the fixture can delete the directory whatever the checks
    // give.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(store.getInt("UnlockedNumber"), 3);
    EXPECT_EQ(store.readOnlyFile(), std::optional<fs::path>(file));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

// One game per save: a second copy reads the progress and plays without saving, so the first
// copy's later progress is never written over.
TEST_F(SavedStoreTest, ASecondCopyOnTheSameSaveReadsItAndDoesNotWrite) {
    SavedStore first = openStore();
    first.setInt("BestScore", 300);
    first.endFrame();

    // A log of its own keeps the second copy's error apart from the first copy's count, which must
    // stay at 0.
    Log secondLog;
    secondLog.setEcho(false);
    {
        SavedStore second = SavedStore::open(file, secondLog);
        EXPECT_EQ(second.getInt("BestScore"), 300);
        EXPECT_EQ(second.file(), std::nullopt);
        EXPECT_EQ(second.readOnlyFile(), std::optional<fs::path>(file));
        // Stops the test when there is no line, since the next check reads the first one.
        ASSERT_EQ(secondLog.count(LogLevel::Error), 1);
        EXPECT_NE(secondLog.lines()[0].text.find("another copy of the game"), std::string::npos);
        // Must go nowhere: at the end the file holds the first copy's 800 and nothing else.
        second.setInt("BestScore", 100);
        second.endFrame();
    }
    first.setInt("BestScore", 800);
    first.endFrame();
    EXPECT_EQ(committedRows(file), std::vector<std::string>{"BestScore=800"});
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Keys kept highest: a write of a lower value than the file holds (another program raised it
// meanwhile) leaves the higher one; other keys are written as they are; deleteAll still clears.
TEST_F(SavedStoreTest, KeysKeptHighestAreNeverLoweredInTheFile) {
    SavedStore store = openStore();
    store.keepHighest("BestScore");
    store.setInt("BestScore", 500);
    store.setInt("ControlNumber", 2);
    store.endFrame();
    // The store last wrote 500 and 2, but the file now holds 900 and 9. The next frame brings 600
    // and 1: BestScore stays at 900, the higher of the two, while ControlNumber drops to 1. The
    // comparison is therefore with the file, not with what the store remembers.
    execOn(file, "UPDATE saved_values SET int_value = 900 WHERE key = 'BestScore';"
                 "UPDATE saved_values SET int_value = 9 WHERE key = 'ControlNumber';");
    store.setInt("BestScore", 600);
    store.setInt("ControlNumber", 1);
    store.endFrame();
    EXPECT_EQ(committedRows(file), (std::vector<std::string>{"BestScore=900", "ControlNumber=1"}));
    store.setInt("BestScore", 1200);
    store.endFrame();
    EXPECT_EQ(committedRows(file), (std::vector<std::string>{"BestScore=1200", "ControlNumber=1"}));
    // Shares a frame with the write after it. The clearing has to come first, or 10 would lose
    // against the 1200 still in the file.
    store.deleteAll();
    store.setInt("BestScore", 10);
    store.endFrame();
    EXPECT_EQ(committedRows(file), std::vector<std::string>{"BestScore=10"});
}

TEST_F(SavedStoreTest, UncreatableLocationRunsInMemory) {
    // A plain file stands where the path needs a directory, so the folders below it cannot be
    // made, even by root.
    writeBytes(dir / "plain", "a file where a directory should be");
    SavedStore store = SavedStore::open(dir / "plain" / "ironwing" / "saves.db", log);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(store.file(), std::nullopt);
    store.setInt("MuteNumber", 1);
    store.endFrame();
    EXPECT_EQ(store.getInt("MuteNumber"), 1);
    EXPECT_EQ(readBytes(dir / "plain"), "a file where a directory should be");
}

// --- Location ---

class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name(name) {
        // Copied at once, because the setenv or unsetenv that follows may invalidate the pointer
        // from getenv.
        if (const char* old = getenv(name)) saved = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty saved means that the variable was not set before. It is then unset again, which is
    // not the same as setting it to an empty string.
    ~EnvironmentOverride() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(SavedStoreLocation, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    };
    // XDG_DATA_HOME counts only when it is set, not empty and absolute; otherwise the path is
    // built from HOME, so "relative/data" with /home/u ends under /home/u/.local/share. With
    // neither variable there is no path.
    const Case cases[] = {
        {"/data/x", "/home/u", fs::path("/data/x/ironwing/saves.db")},
        {nullptr, "/home/u", fs::path("/home/u/.local/share/ironwing/saves.db")},
        {"", "/home/u", fs::path("/home/u/.local/share/ironwing/saves.db")},
        {"relative/data", "/home/u", fs::path("/home/u/.local/share/ironwing/saves.db")},
        {"/data/x", nullptr, fs::path("/data/x/ironwing/saves.db")},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "<unset>") +
                     " HOME=" + (c.home ? c.home : "<unset>"));
        // Both overrides end with each pass of the loop, so one case cannot leak into the next.
        EnvironmentOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvironmentOverride home("HOME", c.home);
        EXPECT_EQ(SavedStore::defaultPath(), c.expected);
    }
}

TEST_F(SavedStoreTest, OpensUnderXdgDataHomeWhenNoPathIsGiven) {
    // Neither xdg nor data exists yet, so opening has to create the directories on the way to the
    // file.
    const std::string xdgDir = (dir / "xdg" / "data").string();
    EnvironmentOverride xdg("XDG_DATA_HOME", xdgDir.c_str());
    const fs::path expected = dir / "xdg" / "data" / "ironwing" / "saves.db";
    {
        SavedStore store = SavedStore::open(std::nullopt, log);
        EXPECT_EQ(store.file(), std::optional<fs::path>(expected));
        store.setInt("ControlNumber", 2);
    }
    EXPECT_TRUE(fs::is_regular_file(expected));
    // A second open without a path has to arrive at the same file and find the value that the
    // first store wrote when it was destroyed.
    EXPECT_EQ(SavedStore::open(std::nullopt, log).getInt("ControlNumber"), 2);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace iw
