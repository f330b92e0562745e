#pragma once
// The leaderboard service's storage: issued user identifiers and one entry per user and table, in
// SQLite. Every statement is prepared with bound parameters; callers may use it from any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace iw::server {

struct StoredEntry {
    std::string username;
    int score = 0;
    std::int64_t date = 0;  // seconds since 1970, UTC
    std::string extra;
    int rank = 0;           // 1-based place in the table (within the asked time period)
    std::string userGuid;
};

// Rows answered for a read that asks for no page size (take 0): the game reads its table that way,
// and an unbounded answer would outgrow what a client takes once the table is large.
constexpr int kTopPage = 100;

// One table as the public page lists it.
struct TableSummary {
    std::string publicKey;
    int entries = 0;
};

struct EntryQuery {
    std::string publicKey;
    int skip = 0;
    int take = 0;               // 0 = the top page: kTopPage entries from `skip` on
    std::string username;       // non-empty: only entries with exactly this name
    int timePeriodDays = 0;     // 0 = all time; otherwise entries made within that many days of `now`
    std::int64_t now = 0;
};

class LeaderboardStore {
public:
    // Opens (creating when needed) the database at `path`; ":memory:" keeps it in memory.
    // Throws std::runtime_error when the file cannot be used.
    explicit LeaderboardStore(const std::string& path);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Records a freshly issued identifier.
    void addUser(const std::string& guid, std::int64_t now);
    bool hasUser(const std::string& guid);
    // True while the database answers a query.
    bool healthy();

    // Rank order: score descending, earlier date first, then identifier (so ties are stable).
    std::vector<StoredEntry> entries(const EntryQuery& query);
    std::optional<StoredEntry> entryOf(const std::string& publicKey, const std::string& guid);

    // Stores the user's entry for the table, or replaces it when `score` is higher than the one
    // kept; a lower or equal score leaves the entry as it is. True when the entry changed.
    bool upload(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                const std::string& extra, std::int64_t now);
    // False when the user has no entry in the table.
    bool renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username);
    bool deleteEntry(const std::string& publicKey, const std::string& guid);

    // An upload that carries the client's submission id: stored once. A repeated id of the same
    // user (the client sends again when it never saw the first answer) changes nothing. False
    // when the id was seen before.
    bool uploadOnce(const std::string& publicKey, const std::string& guid, const std::string& submissionId,
                    const std::string& username, int score, const std::string& extra, std::int64_t now);
    // Every table that has entries, the largest first.
    std::vector<TableSummary> tables();

private:
    void storeEntry(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                    const std::string& extra, std::int64_t now);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::mutex lock;
    std::unique_ptr<sqlite3, Closer> db;
};

}  // namespace iw::server
