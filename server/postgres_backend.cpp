#include "server/postgres_backend.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace iw::server {

namespace {

// Schema steps in order: step i takes schema_version i to i + 1. Text columns compare bytes
// (COLLATE "C"), as SQLite does, so ranks break ties the same way on both backends.
const char* const kMigrations[] = {
    "CREATE TABLE users (guid TEXT COLLATE \"C\" PRIMARY KEY, created BIGINT NOT NULL);"
    "CREATE TABLE entries ("
    " public_key TEXT COLLATE \"C\" NOT NULL, user_guid TEXT COLLATE \"C\" NOT NULL,"
    " username TEXT COLLATE \"C\" NOT NULL, score INTEGER NOT NULL, date BIGINT NOT NULL, extra TEXT NOT NULL,"
    " PRIMARY KEY (public_key, user_guid));"
    "CREATE INDEX entries_rank ON entries (public_key, score DESC, date ASC);",
    // Rate-limit buckets shared by the services; unlogged: after a crash they start full, which is
    // what a lost bucket means anyway. Seconds are the database's clock, the same for every service.
    "CREATE UNLOGGED TABLE rate_buckets ("
    " bucket TEXT COLLATE \"C\" NOT NULL, key TEXT COLLATE \"C\" NOT NULL,"
    " tokens DOUBLE PRECISION NOT NULL, at DOUBLE PRECISION NOT NULL, allowed BOOLEAN NOT NULL,"
    " PRIMARY KEY (bucket, key));",
    // Submission ids seen, per user: a client that resends an upload whose answer it lost is not
    // counted twice.
    "CREATE TABLE submissions ("
    " user_guid TEXT COLLATE \"C\" NOT NULL, submission_id TEXT COLLATE \"C\" NOT NULL,"
    " public_key TEXT COLLATE \"C\" NOT NULL, received BIGINT NOT NULL,"
    " PRIMARY KEY (user_guid, submission_id));",
    // Entries whose run was checked from its replays. IF NOT EXISTS: a database whose version rows
    // were cut back by hand may have the column already.
    "ALTER TABLE entries ADD COLUMN IF NOT EXISTS verified BOOLEAN NOT NULL DEFAULT false;",
};
static_assert(std::size(kMigrations) == PostgresBackend::kSchemaVersion, "one migration step per schema version");

// Any number, the same in every service: migrations on one database take turns under it.
constexpr const char* kMigrationLock = "7315046912";

struct ResultClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// Throws unless `r` succeeded, with the server's primary message only: its detail lines can quote
// the values.
Result checked(PGconn* conn, Result r) {
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return r;
    const char* primary = r ? PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    throw std::runtime_error(std::string("leaderboard database: ") +
                             (primary ? primary : PQstatus(conn) == CONNECTION_OK ? "query failed" : "connection lost"));
}

// Runs one statement with `params` bound as text ($1, $2, ...; the statement casts them).
Result run(PGconn* conn, const char* sql, std::initializer_list<std::string> params = {}) {
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    return checked(conn, Result(PQexecParams(conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)));
}

// Runs several statements of this file's own text, taking no values (a migration step).
void script(PGconn* conn, const char* sql) { checked(conn, Result(PQexec(conn, sql))); }

std::int64_t integer(const PGresult* r, int row, int column) {
    const char* text = PQgetvalue(r, row, column);
    std::int64_t value = 0;
    std::from_chars(text, text + PQgetlength(r, row, column), value);
    return value;
}

std::string text(const PGresult* r, int row, int column) {
    return std::string(PQgetvalue(r, row, column), std::size_t(PQgetlength(r, row, column)));
}

StoredEntry rowEntry(const PGresult* r, int row) {
    return {text(r, row, 0), int(integer(r, row, 1)), integer(r, row, 2), text(r, row, 3), int(integer(r, row, 4)),
            text(r, row, 5), text(r, row, 6) == "t"};
}

// A rate as text without rounding it away (a budget of a few a day is a tiny number per second).
std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

bool changed(const Result& r) { return std::string(PQcmdTuples(r.get())) != "0"; }

}  // namespace

// A connection taken from the pool for one call and given back after it; one that broke on the
// way is closed instead, and the next call opens a fresh one.
class PostgresBackend::Lease {
public:
    explicit Lease(PostgresBackend& owner) : owner(owner) {
        std::unique_lock hold(owner.lock);
        owner.freed.wait(hold, [&] { return !owner.idle.empty() || owner.open < kMaxConnections; });
        if (!owner.idle.empty()) {
            conn = owner.idle.back();
            owner.idle.pop_back();
            return;
        }
        ++owner.open;
        hold.unlock();
        try {
            conn = owner.connect();
        } catch (...) {
            giveBack();
            throw;
        }
    }
    ~Lease() { giveBack(); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    PGconn* get() const { return conn; }

private:
    void giveBack() {
        std::lock_guard hold(owner.lock);
        if (conn && PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE) {
            owner.idle.push_back(conn);
        } else {
            if (conn) PQfinish(conn);
            --owner.open;
        }
        conn = nullptr;
        owner.freed.notify_one();
    }
    PostgresBackend& owner;
    PGconn* conn = nullptr;
};

PostgresBackend::PostgresBackend(std::string uri) : uri(std::move(uri)) {
    try {
        migrate();
    } catch (...) {
        closeIdle();   // no destructor runs for a constructor that throws
        throw;
    }
}

PostgresBackend::~PostgresBackend() { closeIdle(); }

void PostgresBackend::closeIdle() {
    for (PGconn* c : idle) PQfinish(c);
    idle.clear();
}

PGconn* PostgresBackend::connect() {
    PGconn* conn = PQconnectdb(uri.c_str());
    if (!conn) throw std::runtime_error("cannot connect to the PostgreSQL leaderboard database: out of memory");
    if (PQstatus(conn) != CONNECTION_OK || PQsetClientEncoding(conn, "UTF8") != 0) {
        // libpq's message names the host and the user, never the password.
        std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw std::runtime_error("cannot connect to the PostgreSQL leaderboard database: " + why);
    }
    // Notices ("already exists, skipping") would go to standard error, among the request lines.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

void PostgresBackend::migrate() {
    Lease c(*this);
    run(c.get(), "BEGIN");
    try {
        // Held to the end of the transaction: a second service starting on the same database waits
        // here and then finds the steps done.
        run(c.get(), "SELECT pg_advisory_xact_lock($1::bigint)", {kMigrationLock});
        run(c.get(), "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, applied BIGINT NOT NULL)");
        const Result current = run(c.get(), "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        const int version = int(integer(current.get(), 0, 0));
        if (version > kSchemaVersion)
            throw std::runtime_error("leaderboard database: schema version " + std::to_string(version) +
                                     " is newer than this service's " + std::to_string(kSchemaVersion));
        for (int step = version; step < kSchemaVersion; ++step) {
            script(c.get(), kMigrations[step]);
            run(c.get(),
                "INSERT INTO schema_version (version, applied) VALUES ($1::integer, EXTRACT(EPOCH FROM now())::bigint)",
                {std::to_string(step + 1)});
        }
        run(c.get(), "COMMIT");
    } catch (...) {
        PQclear(PQexec(c.get(), "ROLLBACK"));
        throw;
    }
}

int PostgresBackend::schemaVersion() {
    Lease c(*this);
    const Result r = run(c.get(), "SELECT COALESCE(MAX(version), 0) FROM schema_version");
    return int(integer(r.get(), 0, 0));
}

void PostgresBackend::addUser(const std::string& guid, std::int64_t now) {
    Lease c(*this);
    run(c.get(), "INSERT INTO users (guid, created) VALUES ($1, $2::bigint)", {guid, std::to_string(now)});
}

bool PostgresBackend::hasUser(const std::string& guid) {
    Lease c(*this);
    return PQntuples(run(c.get(), "SELECT 1 FROM users WHERE guid = $1", {guid}).get()) > 0;
}

bool PostgresBackend::healthy() {
    try {
        Lease c(*this);
        return PQntuples(run(c.get(), "SELECT 1").get()) == 1;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<StoredEntry> PostgresBackend::entries(const EntryQuery& q) {
    Lease c(*this);
    // Ranks count within the time period; the name filter and the page are applied after ranking,
    // so a filtered row keeps its place in the whole table.
    const Result r = run(c.get(),
                         "SELECT username, score, date, extra, rank, user_guid, verified FROM ("
                         " SELECT username, score, date, extra, user_guid, verified,"
                         "  ROW_NUMBER() OVER (ORDER BY score DESC, date ASC, user_guid ASC) AS rank"
                         " FROM entries WHERE public_key = $1 AND ($2::integer = 0 OR date >= $3::bigint)) ranked"
                         " WHERE ($4::text = '' OR username = $4::text)"
                         " ORDER BY rank LIMIT $5::bigint OFFSET $6::bigint",
                         {q.publicKey, std::to_string(q.timePeriodDays),
                          std::to_string(q.now - std::int64_t(q.timePeriodDays) * 86400), q.username,
                          std::to_string(q.take > 0 ? q.take : kTopPage), std::to_string(q.skip)});
    std::vector<StoredEntry> out;
    for (int row = 0; row < PQntuples(r.get()); ++row) out.push_back(rowEntry(r.get(), row));
    return out;
}

std::optional<StoredEntry> PostgresBackend::entryOf(const std::string& publicKey, const std::string& guid) {
    Lease c(*this);
    const Result r = run(c.get(),
                         "SELECT username, score, date, extra, rank, user_guid, verified FROM ("
                         " SELECT username, score, date, extra, user_guid, verified,"
                         "  ROW_NUMBER() OVER (ORDER BY score DESC, date ASC, user_guid ASC) AS rank"
                         " FROM entries WHERE public_key = $1) ranked WHERE user_guid = $2",
                         {publicKey, guid});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return rowEntry(r.get(), 0);
}

bool PostgresBackend::upload(const std::string& publicKey, const std::string& guid, const std::string& username,
                             int score, const std::string& extra, std::int64_t now, bool verified) {
    Lease c(*this);
    // One statement: the row lock ON CONFLICT takes makes racing uploads of one user queue up, and
    // each compares against the score the one before it left.
    return changed(run(c.get(),
                       "INSERT INTO entries (public_key, user_guid, username, score, date, extra, verified)"
                       " VALUES ($1, $2, $3, $4::integer, $5::bigint, $6, $7::boolean)"
                       " ON CONFLICT (public_key, user_guid) DO UPDATE SET"
                       "  username = excluded.username, score = excluded.score, date = excluded.date,"
                       "  extra = excluded.extra, verified = excluded.verified"
                       " WHERE excluded.score > entries.score"
                       "  OR (excluded.score = entries.score AND excluded.verified AND NOT entries.verified)",
                       {publicKey, guid, username, std::to_string(score), std::to_string(now), extra,
                        verified ? "true" : "false"}));
}

bool PostgresBackend::markVerified(const std::string& publicKey, const std::string& guid, int score) {
    Lease c(*this);
    return changed(run(c.get(),
                       "UPDATE entries SET verified = true WHERE public_key = $1 AND user_guid = $2 AND score = $3::integer",
                       {publicKey, guid, std::to_string(score)}));
}

int PostgresBackend::take(const std::string& bucket, const std::string& key, RateLimit limit) {
    Lease c(*this);
    // The bucket as RateLimiter keeps it in memory, refilled and taken from in one statement, so
    // services racing on one key never both spend its last token. `refill` is written out three
    // times because SET sees only the row as it was.
    const Result r = run(c.get(),
                         "INSERT INTO rate_buckets AS b (bucket, key, tokens, at, allowed)"
                         " SELECT $1, $2, CASE WHEN $4::float8 >= 1 THEN $4::float8 - 1 ELSE $4::float8 END,"
                         "  EXTRACT(EPOCH FROM clock_timestamp())::float8, $4::float8 >= 1"
                         " ON CONFLICT (bucket, key) DO UPDATE SET"
                         "  allowed = LEAST($4::float8, b.tokens + GREATEST(0, excluded.at - b.at) * $3::float8) >= 1,"
                         "  tokens = LEAST($4::float8, b.tokens + GREATEST(0, excluded.at - b.at) * $3::float8)"
                         "   - CASE WHEN LEAST($4::float8, b.tokens + GREATEST(0, excluded.at - b.at) * $3::float8) >= 1"
                         "     THEN 1 ELSE 0 END,"
                         "  at = excluded.at"
                         " RETURNING allowed, tokens",
                         {bucket, key, number(limit.perMinute / 60.0), number(limit.burst)});
    if (std::string(PQgetvalue(r.get(), 0, 0)) == "t") return 0;
    const double tokens = std::strtod(PQgetvalue(r.get(), 0, 1), nullptr);
    return std::max(1, int(std::ceil((1.0 - tokens) / (limit.perMinute / 60.0))));
}

void PostgresBackend::prune(const std::string& bucket, RateLimit limit) {
    Lease c(*this);
    run(c.get(),
        "DELETE FROM rate_buckets WHERE bucket = $1"
        " AND tokens + (EXTRACT(EPOCH FROM clock_timestamp())::float8 - at) * $2::float8 >= $3::float8",
        {bucket, number(limit.perMinute / 60.0), number(limit.burst)});
}

bool PostgresBackend::renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username) {
    Lease c(*this);
    return changed(run(c.get(), "UPDATE entries SET username = $3 WHERE public_key = $1 AND user_guid = $2",
                       {publicKey, guid, username}));
}

bool PostgresBackend::deleteEntry(const std::string& publicKey, const std::string& guid) {
    Lease c(*this);
    return changed(run(c.get(), "DELETE FROM entries WHERE public_key = $1 AND user_guid = $2", {publicKey, guid}));
}

bool PostgresBackend::uploadOnce(const std::string& publicKey, const std::string& guid,
                                 const std::string& submissionId, const std::string& username, int score,
                                 const std::string& extra, std::int64_t now, bool verified) {
    Lease c(*this);
    // One statement, so one transaction: the id is claimed and the entry written together or not at
    // all. A second service sending the same id waits on the first one's claim in the submissions
    // key, then finds it taken and writes nothing.
    const Result r = run(c.get(),
                         "WITH claimed AS ("
                         "  INSERT INTO submissions (user_guid, submission_id, public_key, received)"
                         "  VALUES ($2, $3, $1, $7::bigint) ON CONFLICT DO NOTHING RETURNING 1),"
                         " stored AS ("
                         "  INSERT INTO entries (public_key, user_guid, username, score, date, extra, verified)"
                         "  SELECT $1::text, $2::text, $4::text, $5::integer, $7::bigint, $6::text, $8::boolean"
                         "  WHERE EXISTS (SELECT 1 FROM claimed)"
                         "  ON CONFLICT (public_key, user_guid) DO UPDATE SET"
                         "   username = excluded.username, score = excluded.score, date = excluded.date,"
                         "   extra = excluded.extra, verified = excluded.verified"
                         "  WHERE excluded.score > entries.score"
                         "   OR (excluded.score = entries.score AND excluded.verified AND NOT entries.verified)"
                         "  RETURNING 1)"
                         " SELECT EXISTS (SELECT 1 FROM claimed)",
                         {publicKey, guid, submissionId, username, std::to_string(score), extra, std::to_string(now),
                          verified ? "true" : "false"});
    return std::string(PQgetvalue(r.get(), 0, 0)) == "t";
}

std::vector<TableSummary> PostgresBackend::tables() {
    Lease c(*this);
    const Result r = run(c.get(),
                         "SELECT public_key, COUNT(*) FROM entries GROUP BY public_key"
                         " ORDER BY COUNT(*) DESC, public_key");
    std::vector<TableSummary> out;
    for (int row = 0; row < PQntuples(r.get()); ++row) out.push_back({text(r.get(), row, 0), int(integer(r.get(), row, 1))});
    return out;
}

}  // namespace iw::server
