#pragma once
// The shared backend: a PostgreSQL database that several services on several machines use at once.
// Its schema version is kept in a schema_version table, migrated under an advisory lock.

#include <condition_variable>
#include <mutex>
#include <vector>

#include "server/store_backend.h"

struct pg_conn;

namespace iw::server {

class PostgresBackend final : public StoreBackend, public SharedBudgets {
public:
    // Connections this process holds open at most; callers beyond them wait for one to come free.
    static constexpr int kMaxConnections = 16;

    // `uri` is a libpq connection URI ("postgresql://user@host/db?..."). Its password, if any,
    // never reaches an error message; a password file or PGPASSWORD keeps it off the command line.
    explicit PostgresBackend(std::string uri);
    ~PostgresBackend() override;

    static constexpr int kSchemaVersion = 4;

    int schemaVersion() override;
    int latestSchemaVersion() const override { return kSchemaVersion; }
    SharedBudgets* sharedBudgets() override { return this; }
    int take(const std::string& bucket, const std::string& key, RateLimit limit) override;
    void prune(const std::string& bucket, RateLimit limit) override;
    void addUser(const std::string& guid, std::int64_t now) override;
    bool hasUser(const std::string& guid) override;
    bool healthy() override;
    std::vector<StoredEntry> entries(const EntryQuery& query) override;
    std::optional<StoredEntry> entryOf(const std::string& publicKey, const std::string& guid) override;
    bool upload(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                const std::string& extra, std::int64_t now, bool verified) override;
    bool markVerified(const std::string& publicKey, const std::string& guid, int score) override;
    bool renameEntry(const std::string& publicKey, const std::string& guid, const std::string& username) override;
    bool deleteEntry(const std::string& publicKey, const std::string& guid) override;
    bool uploadOnce(const std::string& publicKey, const std::string& guid, const std::string& submissionId,
                    const std::string& username, int score, const std::string& extra, std::int64_t now,
                    bool verified) override;
    std::vector<TableSummary> tables() override;

private:
    class Lease;  // one pooled connection, held for one call
    pg_conn* connect();
    void migrate();
    void closeIdle();

    std::string uri;
    std::mutex lock;
    std::condition_variable freed;
    std::vector<pg_conn*> idle;
    int open = 0;   // connections made and not yet closed, idle or leased
};

}  // namespace iw::server
