#pragma once
// The embedded backend: one SQLite file (WAL), its schema version kept in PRAGMA user_version.

#include <memory>
#include <mutex>

#include "server/store_backend.h"

struct sqlite3;

namespace iw::server {

class SqliteBackend final : public StoreBackend {
public:
    // Opens (creating when needed) the database at `path`; ":memory:" keeps it in memory.
    explicit SqliteBackend(const std::string& path);

    static constexpr int kSchemaVersion = 3;

    int schemaVersion() override;
    int latestSchemaVersion() const override { return kSchemaVersion; }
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
    void migrate();
    // The entry write of upload, for a caller that holds `lock`.
    void storeEntry(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                    const std::string& extra, std::int64_t now, bool verified);

    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::mutex lock;
    std::unique_ptr<sqlite3, Closer> db;
};

}  // namespace iw::server
