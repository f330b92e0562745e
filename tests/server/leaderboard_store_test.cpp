#include "server/leaderboard_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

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
