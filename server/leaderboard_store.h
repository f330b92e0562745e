#pragma once
// The leaderboard service's storage: issued user identifiers and one entry per user and table, in
// SQLite (a file on this machine, the default) or PostgreSQL (shared by services on many machines).
// Callers may use it from any thread.

#include <memory>
#include <string>

#include "server/store_backend.h"

namespace iw::server {

// True for the locations that name a PostgreSQL database rather than a SQLite file.
bool isPostgresLocation(const std::string& location);

class LeaderboardStore {
public:
    // Opens the database `location` names, creating or migrating its schema when needed:
    // "postgresql://..." is a PostgreSQL connection URI; anything else is a SQLite file, and
    // ":memory:" keeps it in memory. Throws std::runtime_error when it cannot be used.
    explicit LeaderboardStore(const std::string& location);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // The version of the schema in use, latestSchemaVersion() once opened.
    int schemaVersion() { return backend->schemaVersion(); }
    int latestSchemaVersion() const { return backend->latestSchemaVersion(); }
    // Rate-limit buckets that every service on this database shares (PostgreSQL); null for SQLite,
    // whose service keeps them in memory.
    SharedBudgets* sharedBudgets() { return backend->sharedBudgets(); }

    // Records a freshly issued identifier.
    void addUser(const std::string& guid, std::int64_t now) { backend->addUser(guid, now); }
    bool hasUser(const std::string& guid) { return backend->hasUser(guid); }
    // True while the database answers a query.
    bool healthy() { return backend->healthy(); }

    // Rank order: score descending, earlier date first, then identifier (so ties are stable).
    std::vector<StoredEntry> entries(const EntryQuery& query) { return backend->entries(query); }
    std::optional<StoredEntry> entryOf(const std::string& publicKey, const std::string& guid) {
        return backend->entryOf(publicKey, guid);
    }

    // Stores the user's entry for the table, or replaces it when `score` is higher than the one
    // kept; a lower or equal score leaves the entry as it is. True when the entry changed. One
    // statement, so uploads racing from several services on one database never lose the best.
    // `verified`: the run's replays were checked already; a replaced entry takes the new flag.
    bool upload(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                const std::string& extra, std::int64_t now, bool verified = false) {
        return backend->upload(publicKey, guid, username, score, extra, now, verified);
    }
    // Marks the user's entry verified when it still holds `score` (a later, higher upload that
    // replaced it meanwhile stays as it is). True when it was marked.
    bool markVerified(const std::string& publicKey, const std::string& guid, int score) {
        return backend->markVerified(publicKey, guid, score);
    }
    // False when the user has no entry in the table.
    bool renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username) {
        return backend->renameEntry(publicKey, guid, username);
    }
    bool deleteEntry(const std::string& publicKey, const std::string& guid) {
        return backend->deleteEntry(publicKey, guid);
    }

    // An upload that carries the client's submission id: stored once. A repeated id of the same
    // user (the client sends again when it never saw the first answer) changes nothing. False
    // when the id was seen before. The id and the entry are written atomically.
    bool uploadOnce(const std::string& publicKey, const std::string& guid, const std::string& submissionId,
                    const std::string& username, int score, const std::string& extra, std::int64_t now,
                    bool verified = false) {
        return backend->uploadOnce(publicKey, guid, submissionId, username, score, extra, now, verified);
    }
    // Every table that has entries, the largest first.
    std::vector<TableSummary> tables() { return backend->tables(); }

private:
    std::unique_ptr<StoreBackend> backend;
};

}  // namespace iw::server
