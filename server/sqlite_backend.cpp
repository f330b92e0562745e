#include "server/sqlite_backend.h"

#include <sqlite3.h>

#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace iw::server {

namespace {

// A statement prepared once per connection and kept (parsing costs more than running most of
// ours), with its parameters bound by position (1-based, as SQLite counts); reset when done.
class Statement {
public:
    template <class Connection>
    Statement(Connection& c, const char* sql) : db(c.db) {
        sqlite3_stmt*& kept = c.prepared[sql];
        if (!kept && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr) != SQLITE_OK) {
            sqlite3_finalize(kept);
            kept = nullptr;
            c.prepared.erase(sql);
            throw std::runtime_error(std::string("leaderboard database: ") + sqlite3_errmsg(db));
        }
        stmt = kept;
    }
    ~Statement() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        check(sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(stmt, index, value));
        return *this;
    }
    // True while a row is available.
    bool step() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("leaderboard database: ") + sqlite3_errmsg(db));
    }
    void run() {
        while (step()) {
        }
    }
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt, column))) : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt, column); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(std::string("leaderboard database: ") + sqlite3_errmsg(db));
    }
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string what = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("leaderboard database: " + what);
    }
}

StoredEntry rowEntry(const Statement& s) {
    return {s.text(0), int(s.integer(1)), s.integer(2), s.text(3), int(s.integer(4)), s.text(5), s.integer(6) != 0};
}

}  // namespace

SqliteBackend::Connection::~Connection() {
    for (auto& [sql, stmt] : prepared) sqlite3_finalize(stmt);
    sqlite3_close(db);
}

SqliteBackend::SqliteBackend(const std::string& path) : writer(std::make_unique<Connection>()) {
    auto connect = [&path](Connection& c) {
        // Each connection is used under its own lock, so SQLite's own mutex would only cost.
        const int rc = sqlite3_open_v2(path.c_str(), &c.db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot open leaderboard database " + path + ": " +
                                     (c.db ? sqlite3_errmsg(c.db) : "out of memory"));
        sqlite3_busy_timeout(c.db, 2000);
    };
    connect(*writer);
    // Switching a new file to WAL needs it alone, and SQLite answers "locked" at once rather than
    // waiting when services open it together: tried again for as long as a busy wait would take.
    for (int attempt = 0;; ++attempt) {
        const int rc = sqlite3_exec(writer->db, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) break;
        if ((rc & 0xFF) != SQLITE_BUSY || attempt == 200) exec(writer->db, "PRAGMA journal_mode=WAL;");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    migrate();
    const bool inMemory = path.empty() || path == ":memory:" || path.rfind("file::memory:", 0) == 0 ||
                          path.find("mode=memory") != std::string::npos;
    if (!inMemory)
        for (int i = 0; i < kReaders; ++i) {
            readers.push_back(std::make_unique<Connection>());
            connect(*readers.back());
        }
}

template <class Read>
auto SqliteBackend::withReader(Read&& read) {
    if (readers.empty()) {
        std::lock_guard hold(writer->lock);
        return read(*writer);
    }
    // The first free one from a turn that moves on, else wait for the one whose turn it is.
    const unsigned first = nextReader++;
    for (std::size_t k = 0; k < readers.size(); ++k) {
        Connection& c = *readers[(first + k) % readers.size()];
        std::unique_lock hold(c.lock, std::try_to_lock);
        if (hold) return read(c);
    }
    Connection& c = *readers[first % readers.size()];
    std::lock_guard hold(c.lock);
    return read(c);
}

namespace {

// Schema steps in order: step i takes user_version i to i + 1. A database made before versions were
// kept has user_version 0 and the tables of step 1 already, hence IF NOT EXISTS there.
const char* const kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS users (guid TEXT PRIMARY KEY, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS entries ("
    " public_key TEXT NOT NULL, user_guid TEXT NOT NULL, username TEXT NOT NULL,"
    " score INTEGER NOT NULL, date INTEGER NOT NULL, extra TEXT NOT NULL,"
    " PRIMARY KEY (public_key, user_guid));"
    "CREATE INDEX IF NOT EXISTS entries_rank ON entries (public_key, score DESC, date ASC);",
    // Submission ids seen, per user: a client that resends an upload whose answer it lost is not
    // counted twice. IF NOT EXISTS: a file the unversioned build wrote may have it at version 0.
    "CREATE TABLE IF NOT EXISTS submissions ("
    " user_guid TEXT NOT NULL, submission_id TEXT NOT NULL, public_key TEXT NOT NULL,"
    " received INTEGER NOT NULL, PRIMARY KEY (user_guid, submission_id));",
    // Entries whose run was checked from its replays.
    "ALTER TABLE entries ADD COLUMN verified INTEGER NOT NULL DEFAULT 0;",
};
static_assert(std::size(kMigrations) == SqliteBackend::kSchemaVersion, "one migration step per schema version");

template <class Connection>
int userVersion(Connection& c) {
    Statement s(c, "PRAGMA user_version");
    return s.step() ? int(s.integer(0)) : 0;
}

}  // namespace

void SqliteBackend::migrate() {
    // IMMEDIATE takes the write lock at once: a second process opening the same file waits for the
    // first one's steps instead of applying them again.
    exec(writer->db, "BEGIN IMMEDIATE");
    try {
        const int version = userVersion(*writer);
        if (version > kSchemaVersion)
            throw std::runtime_error("leaderboard database: schema version " + std::to_string(version) +
                                     " is newer than this service's " + std::to_string(kSchemaVersion));
        for (int step = version; step < kSchemaVersion; ++step) exec(writer->db, kMigrations[step]);
        // PRAGMA takes no bound parameters; the number is this build's own constant.
        if (version < kSchemaVersion)
            exec(writer->db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        exec(writer->db, "COMMIT");
    } catch (...) {
        sqlite3_exec(writer->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteBackend::schemaVersion() {
    std::lock_guard hold(writer->lock);
    return userVersion(*writer);
}

void SqliteBackend::addUser(const std::string& guid, std::int64_t now) {
    std::lock_guard hold(writer->lock);
    Statement(*writer, "INSERT INTO users (guid, created) VALUES (?1, ?2)").bind(1, guid).bind(2, now).run();
}

bool SqliteBackend::hasUser(const std::string& guid) {
    return withReader([&](Connection& c) {
        Statement s(c, "SELECT 1 FROM users WHERE guid = ?1");
        return s.bind(1, guid).step();
    });
}

bool SqliteBackend::healthy() {
    return withReader([](Connection& c) {
        Statement s(c, "SELECT 1");
        return s.step();
    });
}

std::vector<StoredEntry> SqliteBackend::entries(const EntryQuery& q) {
    return withReader([&](Connection& c) {
        // Ranks count within the time period; the name filter and the page are applied after ranking,
        // so a filtered row keeps its place in the whole table.
        Statement s(c,
                    "SELECT username, score, date, extra, rank, user_guid, verified FROM ("
                    " SELECT username, score, date, extra, user_guid, verified,"
                    "  ROW_NUMBER() OVER (ORDER BY score DESC, date ASC, user_guid ASC) AS rank"
                    " FROM entries WHERE public_key = ?1 AND (?2 = 0 OR date >= ?3))"
                    " WHERE (?4 = '' OR username = ?4)"
                    " ORDER BY rank LIMIT ?5 OFFSET ?6");
        s.bind(1, q.publicKey)
            .bind(2, std::int64_t(q.timePeriodDays))
            .bind(3, q.now - std::int64_t(q.timePeriodDays) * 86400)
            .bind(4, q.username)
            .bind(5, std::int64_t(q.take > 0 ? q.take : kTopPage))
            .bind(6, std::int64_t(q.skip));
        std::vector<StoredEntry> out;
        while (s.step()) out.push_back(rowEntry(s));
        return out;
    });
}

std::optional<StoredEntry> SqliteBackend::entryOf(const std::string& publicKey, const std::string& guid) {
    return withReader([&](Connection& c) -> std::optional<StoredEntry> {
        Statement s(c,
                    "SELECT username, score, date, extra, rank, user_guid, verified FROM ("
                    " SELECT username, score, date, extra, user_guid, verified,"
                    "  ROW_NUMBER() OVER (ORDER BY score DESC, date ASC, user_guid ASC) AS rank"
                    " FROM entries WHERE public_key = ?1) WHERE user_guid = ?2");
        s.bind(1, publicKey).bind(2, guid);
        if (!s.step()) return std::nullopt;
        return rowEntry(s);
    });
}

bool SqliteBackend::upload(const std::string& publicKey, const std::string& guid, const std::string& username,
                           int score, const std::string& extra, std::int64_t now, bool verified) {
    std::lock_guard hold(writer->lock);
    storeEntry(publicKey, guid, username, score, extra, now, verified);
    return sqlite3_changes(writer->db) > 0;
}

bool SqliteBackend::markVerified(const std::string& publicKey, const std::string& guid, int score) {
    std::lock_guard hold(writer->lock);
    Statement(*writer, "UPDATE entries SET verified = 1 WHERE public_key = ?1 AND user_guid = ?2 AND score = ?3")
        .bind(1, publicKey)
        .bind(2, guid)
        .bind(3, std::int64_t(score))
        .run();
    return sqlite3_changes(writer->db) > 0;
}

void SqliteBackend::storeEntry(const std::string& publicKey, const std::string& guid, const std::string& username,
                               int score, const std::string& extra, std::int64_t now, bool verified) {
    Statement s(*writer,
                "INSERT INTO entries (public_key, user_guid, username, score, date, extra, verified)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
                " ON CONFLICT (public_key, user_guid) DO UPDATE SET"
                "  username = excluded.username, score = excluded.score, date = excluded.date,"
                "  extra = excluded.extra, verified = excluded.verified"
                // A checked run also takes the place of an unchecked entry of the same score.
                " WHERE excluded.score > entries.score"
                "  OR (excluded.score = entries.score AND excluded.verified > entries.verified)");
    s.bind(1, publicKey).bind(2, guid).bind(3, username).bind(4, std::int64_t(score)).bind(5, now).bind(6, extra);
    s.bind(7, std::int64_t(verified ? 1 : 0)).run();
}

bool SqliteBackend::renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username) {
    std::lock_guard hold(writer->lock);
    Statement(*writer, "UPDATE entries SET username = ?3 WHERE public_key = ?1 AND user_guid = ?2")
        .bind(1, publicKey)
        .bind(2, guid)
        .bind(3, username)
        .run();
    return sqlite3_changes(writer->db) > 0;
}

bool SqliteBackend::deleteEntry(const std::string& publicKey, const std::string& guid) {
    std::lock_guard hold(writer->lock);
    Statement(*writer, "DELETE FROM entries WHERE public_key = ?1 AND user_guid = ?2").bind(1, publicKey).bind(2, guid).run();
    return sqlite3_changes(writer->db) > 0;
}

bool SqliteBackend::uploadOnce(const std::string& publicKey, const std::string& guid,
                               const std::string& submissionId, const std::string& username, int score,
                               const std::string& extra, std::int64_t now, bool verified) {
    std::lock_guard hold(writer->lock);
    // The id and the entry commit together, so a failed write leaves the id free for the resend.
    exec(writer->db, "BEGIN IMMEDIATE");
    try {
        Statement(*writer,
                  "INSERT INTO submissions (user_guid, submission_id, public_key, received) VALUES (?1, ?2, ?3, ?4)"
                  " ON CONFLICT DO NOTHING")
            .bind(1, guid)
            .bind(2, submissionId)
            .bind(3, publicKey)
            .bind(4, now)
            .run();
        const bool fresh = sqlite3_changes(writer->db) > 0;
        if (fresh) storeEntry(publicKey, guid, username, score, extra, now, verified);
        exec(writer->db, "COMMIT");
        return fresh;
    } catch (...) {
        sqlite3_exec(writer->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<TableSummary> SqliteBackend::tables() {
    return withReader([](Connection& c) {
        Statement s(c, "SELECT public_key, COUNT(*) FROM entries GROUP BY public_key ORDER BY COUNT(*) DESC, public_key");
        std::vector<TableSummary> out;
        while (s.step()) out.push_back({s.text(0), int(s.integer(1))});
        return out;
    });
}

}  // namespace iw::server
