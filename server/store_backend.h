#pragma once
// What a leaderboard database does for the service; one implementation per database kind
// (sqlite_backend, postgres_backend). Every statement binds its values as parameters, and a backend
// may be called from any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/rate_limiter.h"

namespace iw::server {

struct StoredEntry {
    std::string username;
    int score = 0;
    std::int64_t date = 0;  // seconds since 1970, UTC
    std::string extra;
    int rank = 0;           // 1-based place in the table (within the asked time period)
    std::string userGuid;
    bool verified = false;  // the run's replays were checked and gave this score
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

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // The schema version in use, and the one this build migrates the database to.
    virtual int schemaVersion() = 0;
    virtual int latestSchemaVersion() const = 0;
    // Where rate limits are kept when services share this database; null to keep them in memory.
    virtual SharedBudgets* sharedBudgets() { return nullptr; }
    virtual void addUser(const std::string& guid, std::int64_t now) = 0;
    virtual bool hasUser(const std::string& guid) = 0;
    virtual bool healthy() = 0;
    virtual std::vector<StoredEntry> entries(const EntryQuery& query) = 0;
    virtual std::optional<StoredEntry> entryOf(const std::string& publicKey, const std::string& guid) = 0;
    virtual bool upload(const std::string& publicKey, const std::string& guid, const std::string& username,
                        int score, const std::string& extra, std::int64_t now, bool verified) = 0;
    virtual bool renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username) = 0;
    virtual bool deleteEntry(const std::string& publicKey, const std::string& guid) = 0;
    virtual bool uploadOnce(const std::string& publicKey, const std::string& guid, const std::string& submissionId,
                            const std::string& username, int score, const std::string& extra, std::int64_t now,
                            bool verified) = 0;
    virtual bool markVerified(const std::string& publicKey, const std::string& guid, int score) = 0;
    virtual std::vector<TableSummary> tables() = 0;
};

}  // namespace iw::server
