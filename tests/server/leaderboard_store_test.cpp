#include "server/leaderboard_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/postgres_backend.h"
#include "server/sqlite_backend.h"
#include "tests/support/test_database.h"

namespace iw::test {
namespace {

const std::string kKey = std::string(64, 'b');

TEST(LeaderboardStore, LocationsChooseTheBackend) {
    const struct {
        const char* location;
        bool postgres;
    } cases[] = {
        {"postgresql://ironwing@db.example/leaderboard", true},
        {"postgresql:///leaderboard?host=/run/postgresql", true},
        {"leaderboard.db", false},
        {":memory:", false},
        {"/var/lib/ironwing/postgresql://x", false},
        {"POSTGRESQL://host/db", false},
    };
    for (const auto& c : cases) EXPECT_EQ(server::isPostgresLocation(c.location), c.postgres) << c.location;
}

// A temporary SQLite file, removed with its journal files.
struct SqliteFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ironwing-lb-store-" + std::to_string(::getpid()) + ".db");
    SqliteFile() { clear(); }
    ~SqliteFile() { clear(); }
    void clear() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }
    // Runs `sql` on the file directly, as an older build or a newer one would have left it.
    void exec(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// A database made before schema versions were kept (user_version 0, the tables already there) is
// taken over with its rows, and marked with the current version.
TEST(LeaderboardStore, SqliteDatabaseFromBeforeVersionsKeepsItsEntries) {
    SqliteFile file;
    file.exec(
        "CREATE TABLE users (guid TEXT PRIMARY KEY, created INTEGER NOT NULL);"
        "CREATE TABLE entries (public_key TEXT NOT NULL, user_guid TEXT NOT NULL, username TEXT NOT NULL,"
        " score INTEGER NOT NULL, date INTEGER NOT NULL, extra TEXT NOT NULL, PRIMARY KEY (public_key, user_guid));"
        "INSERT INTO users VALUES ('g', 1);"
        "INSERT INTO entries VALUES ('bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 'g', 'OLD', 77, 5, '');");
    server::LeaderboardStore store(file.path.string());
    EXPECT_EQ(store.schemaVersion(), server::SqliteBackend::kSchemaVersion);
    EXPECT_TRUE(store.hasUser("g"));
    ASSERT_TRUE(store.entryOf(kKey, "g"));
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 77);
    EXPECT_FALSE(store.entryOf(kKey, "g")->verified) << "an entry from before checks is unverified";
}

// On both backends: a new database is migrated to the current version, opening it again (from
// several services at once) changes nothing, and a database from a newer build is refused.
class StoreMigrations : public ::testing::TestWithParam<Backend> {};

INSTANTIATE_TEST_SUITE_P(Backends, StoreMigrations, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(StoreMigrations, OpenedAtOnceByManyThenRefusedWhenNewer) {
    SqliteFile file;
    std::string skip;
    const std::string database = freshDatabase(GetParam(), skip, file.path);
    if (database.empty()) GTEST_SKIP() << skip;
    const int latest =
        GetParam() == Backend::SQLite ? server::SqliteBackend::kSchemaVersion : server::PostgresBackend::kSchemaVersion;
    {
        // Services starting together on an empty database: each finds the schema made exactly once.
        std::vector<std::thread> openers;
        std::vector<int> versions(6, -1);
        for (std::size_t i = 0; i < versions.size(); ++i)
            openers.emplace_back([&, i] {
                try {
                    server::LeaderboardStore store(database);
                    store.addUser("g" + std::to_string(i), 1);
                    versions[i] = store.schemaVersion();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what();
                }
            });
        for (auto& t : openers) t.join();
        for (int v : versions) EXPECT_EQ(v, latest);
    }
    {
        server::LeaderboardStore store(database);
        EXPECT_EQ(store.schemaVersion(), latest);
        EXPECT_EQ(store.latestSchemaVersion(), latest);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(store.hasUser("g" + std::to_string(i))) << "kept across opens";
        EXPECT_TRUE(store.healthy());
    }
    // A build that knows one more step has run on this database.
    const int newer = latest + 1;
    if (GetParam() == Backend::SQLite) {
        file.exec(("PRAGMA user_version = " + std::to_string(newer)).c_str());
    } else {
        std::string unused;
        PostgresServer::shared(unused)->admin("INSERT INTO schema_version VALUES (" + std::to_string(newer) + ", 0)",
                                              database.substr(std::string("postgresql:///").size(),
                                                              database.find('?') - std::string("postgresql:///").size()));
    }
    try {
        server::LeaderboardStore store(database);
        ADD_FAILURE() << "a newer schema was opened";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

// A file of the unversioned build that already kept submission ids (user_version 0, submissions
// there): its ids stay taken after the migration.
TEST(LeaderboardStore, SqliteUnversionedDatabaseKeepsItsSubmissionIds) {
    SqliteFile file;
    file.exec(
        "CREATE TABLE users (guid TEXT PRIMARY KEY, created INTEGER NOT NULL);"
        "CREATE TABLE entries (public_key TEXT NOT NULL, user_guid TEXT NOT NULL, username TEXT NOT NULL,"
        " score INTEGER NOT NULL, date INTEGER NOT NULL, extra TEXT NOT NULL, PRIMARY KEY (public_key, user_guid));"
        "CREATE TABLE submissions (user_guid TEXT NOT NULL, submission_id TEXT NOT NULL, public_key TEXT NOT NULL,"
        " received INTEGER NOT NULL, PRIMARY KEY (user_guid, submission_id));"
        "INSERT INTO entries VALUES ('bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 'g', 'OLD', 77, 5, '');"
        "INSERT INTO submissions VALUES ('g', 'sent', 'bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 5);");
    server::LeaderboardStore store(file.path.string());
    EXPECT_EQ(store.schemaVersion(), server::SqliteBackend::kSchemaVersion);
    EXPECT_FALSE(store.uploadOnce(kKey, "g", "sent", "OLD", 99, "", 6));
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 77);
}

// A file of the first versioned build (user_version 1, no submissions table) gains the table and
// keeps its rows; a resent submission id is then taken once.
TEST(LeaderboardStore, SqliteDatabaseAtVersionOneGainsSubmissions) {
    SqliteFile file;
    file.exec(
        "CREATE TABLE users (guid TEXT PRIMARY KEY, created INTEGER NOT NULL);"
        "CREATE TABLE entries (public_key TEXT NOT NULL, user_guid TEXT NOT NULL, username TEXT NOT NULL,"
        " score INTEGER NOT NULL, date INTEGER NOT NULL, extra TEXT NOT NULL, PRIMARY KEY (public_key, user_guid));"
        "INSERT INTO users VALUES ('g', 1);"
        "INSERT INTO entries VALUES ('bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', 'g', 'OLD', 77, 5, '');"
        "PRAGMA user_version = 1;");
    server::LeaderboardStore store(file.path.string());
    EXPECT_EQ(store.schemaVersion(), server::SqliteBackend::kSchemaVersion);
    ASSERT_TRUE(store.entryOf(kKey, "g"));
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 77);
    EXPECT_TRUE(store.uploadOnce(kKey, "g", "s1", "OLD", 90, "", 6));
    EXPECT_FALSE(store.uploadOnce(kKey, "g", "s1", "OLD", 95, "", 7));
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 90);
}

// A PostgreSQL database left at version 2 (before submissions and the verified flag) is taken to the
// current version with its entries, and the new table works.
TEST(LeaderboardStore, PostgresDatabaseAtVersionTwoGainsSubmissions) {
    std::string skip;
    const std::string database = freshDatabase(Backend::PostgreSQL, skip);
    if (database.empty()) GTEST_SKIP() << skip;
    const std::string name = database.substr(std::string("postgresql:///").size(),
                                             database.find('?') - std::string("postgresql:///").size());
    {
        server::LeaderboardStore store(database);
        store.addUser("g", 1);
        ASSERT_TRUE(store.upload(kKey, "g", "OLD", 77, "", 5));
    }
    std::string unused;
    PostgresServer::shared(unused)->admin(
        "DROP TABLE submissions; ALTER TABLE entries DROP COLUMN verified; DELETE FROM schema_version WHERE version > 2",
        name);
    server::LeaderboardStore store(database);
    EXPECT_EQ(store.schemaVersion(), server::PostgresBackend::kSchemaVersion);
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 77);
    EXPECT_FALSE(store.entryOf(kKey, "g")->verified);
    EXPECT_TRUE(store.uploadOnce(kKey, "g", "s1", "OLD", 90, "", 6));
    EXPECT_FALSE(store.uploadOnce(kKey, "g", "s1", "OLD", 95, "", 7));
    EXPECT_EQ(store.entryOf(kKey, "g")->score, 90);
}

// uploadOnce and tables() on both backends.
class StoreOperations : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string skip;
        const std::string database = freshDatabase(GetParam(), skip, file.path);
        if (database.empty()) GTEST_SKIP() << skip;
        store = std::make_unique<server::LeaderboardStore>(database);
    }
    SqliteFile file;
    std::unique_ptr<server::LeaderboardStore> store;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreOperations, ::testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         [](const auto& info) { return backendName(info.param); });

TEST_P(StoreOperations, ASubmissionIdIsTakenOncePerUser) {
    // A fresh id counts even when the score does not beat the kept one; the entry keeps the best.
    EXPECT_TRUE(store->uploadOnce(kKey, "me", "a", "ACE", 300, "x", 10));
    EXPECT_FALSE(store->uploadOnce(kKey, "me", "a", "ACE", 900, "y", 11));
    EXPECT_EQ(store->entryOf(kKey, "me")->score, 300);
    EXPECT_EQ(store->entryOf(kKey, "me")->extra, "x");
    EXPECT_TRUE(store->uploadOnce(kKey, "me", "b", "ACE", 100, "z", 12));
    EXPECT_EQ(store->entryOf(kKey, "me")->score, 300);
    EXPECT_FALSE(store->uploadOnce(kKey, "me", "b", "ACE", 999, "z", 13));
    // Ids belong to a user: another user's same id is new, while this user's in another table is a
    // repeat (the client draws one id per upload, whatever the table).
    EXPECT_TRUE(store->uploadOnce(kKey, "other", "a", "BOB", 500, "", 14));
    EXPECT_EQ(store->entryOf(kKey, "other")->score, 500);
    const std::string otherKey(64, 'c');
    EXPECT_FALSE(store->uploadOnce(otherKey, "me", "a", "ACE", 700, "", 15));
    EXPECT_FALSE(store->entryOf(otherKey, "me"));
    EXPECT_TRUE(store->uploadOnce(kKey, "me", "c", "ACE", 800, "w", 16));
    EXPECT_EQ(store->entryOf(kKey, "me")->score, 800);
    EXPECT_EQ(store->entryOf(kKey, "me")->date, 16);
}

TEST_P(StoreOperations, OneIdSentAtOnceFromManyThreadsIsStoredOnce) {
    std::vector<std::thread> senders;
    std::vector<int> fresh(8, -1);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        senders.emplace_back([&, i] {
            try {
                fresh[i] = store->uploadOnce(kKey, "me", "same", "ACE", 100 + int(i), "", 1) ? 1 : 0;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    for (auto& t : senders) t.join();
    int taken = 0, winner = -1;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_NE(fresh[i], -1);
        if (fresh[i] == 1) ++taken, winner = int(i);
    }
    ASSERT_EQ(taken, 1);
    EXPECT_EQ(store->entryOf(kKey, "me")->score, 100 + winner) << "the entry is the taken upload's";
}

TEST_P(StoreOperations, TablesListsEveryTableTheLargestFirst) {
    EXPECT_TRUE(store->tables().empty());
    const std::string a(64, 'a'), c(64, 'c');
    for (int i = 0; i < 3; ++i) store->upload(c, "g" + std::to_string(i), "P", 10, "", 1);
    store->upload(kKey, "g0", "P", 10, "", 1);
    store->uploadOnce(kKey, "g1", "s", "P", 10, "", 1);
    store->upload(a, "g0", "P", 10, "", 1);
    store->upload(a, "g1", "P", 10, "", 1);
    const auto t = store->tables();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].publicKey, c);
    EXPECT_EQ(t[0].entries, 3);
    EXPECT_EQ(t[1].publicKey, a);   // a tie goes by key
    EXPECT_EQ(t[1].entries, 2);
    EXPECT_EQ(t[2].publicKey, kKey);
    EXPECT_EQ(t[2].entries, 2);
    store->deleteEntry(a, "g0");
    store->deleteEntry(a, "g1");
    EXPECT_EQ(store->tables().size(), 2u) << "a table without entries is not listed";
}

// The verified flag follows the score it was earned with: marked only while the entry holds that
// score, lost to a higher unchecked upload, and a checked run takes the place of an unchecked
// entry of the same score.
TEST_P(StoreOperations, TheVerifiedFlagBelongsToTheScoreItWasEarnedWith) {
    store->upload(kKey, "me", "ACE", 500, "", 1);
    EXPECT_FALSE(store->entryOf(kKey, "me")->verified);
    EXPECT_FALSE(store->markVerified(kKey, "me", 400)) << "not the score the entry holds";
    EXPECT_TRUE(store->markVerified(kKey, "me", 500));
    EXPECT_TRUE(store->entryOf(kKey, "me")->verified);
    EXPECT_TRUE(store->entries({kKey, 0, 10, "", 0, 0})[0].verified);
    store->upload(kKey, "me", "ACE", 400, "", 2);
    EXPECT_TRUE(store->entryOf(kKey, "me")->verified) << "a lower upload changes nothing";
    store->upload(kKey, "me", "ACE", 600, "", 3);
    EXPECT_FALSE(store->entryOf(kKey, "me")->verified);
    EXPECT_TRUE(store->upload(kKey, "me", "ACE2", 600, "", 4, true));
    EXPECT_TRUE(store->entryOf(kKey, "me")->verified);
    EXPECT_FALSE(store->upload(kKey, "me", "ACE3", 600, "", 5, true)) << "already verified at that score";
    EXPECT_TRUE(store->uploadOnce(kKey, "me", "s", "ACE", 700, "", 6, true));
    EXPECT_TRUE(store->entryOf(kKey, "me")->verified);
    EXPECT_FALSE(store->markVerified(kKey, "nobody", 700));
}

TEST(LeaderboardStore, UnreachablePostgresIsAClearErrorWithoutThePassword) {
    try {
        server::LeaderboardStore store("postgresql://ironwing:hunter2secret@/leaderboard?host=/nonexistent-dir&connect_timeout=2");
        ADD_FAILURE() << "connected to nothing";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("cannot connect to the PostgreSQL"), std::string::npos) << what;
        EXPECT_EQ(what.find("hunter2secret"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace iw::test
