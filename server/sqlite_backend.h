#pragma once
// The embedded backend: one SQLite file (WAL), its schema version kept in PRAGMA user_version.

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/store_backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace iw::server {

class SqliteBackend final : public StoreBackend {
public:
    // Opens (creating when needed) the database at `path`; ":memory:" keeps it in memory.
    explicit SqliteBackend(const std::string& path);

    static constexpr int kSchemaVersion = 3;
    static constexpr int kReaders = 4;   // connections that serve reads of a file database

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
    // The entry write of upload, for a caller that holds the writer's lock.
    void storeEntry(const std::string& publicKey, const std::string& guid, const std::string& username, int score,
                    const std::string& extra, std::int64_t now, bool verified);

    // One open connection with the statements prepared on it, used by one caller at a time.
    struct Connection {
        sqlite3* db = nullptr;
        std::mutex lock;
        std::unordered_map<const char*, sqlite3_stmt*> prepared;   // by the statement's text
        ~Connection();
    };
    // Runs `read` on a reader connection (the writer when there are none), under its lock.
    template <class Read>
    auto withReader(Read&& read);

    std::unique_ptr<Connection> writer;
    // Reads beside the writer, so a table read never waits for an upload's commit; a file database
    // only (every connection to ":memory:" is a database of its own).
    std::vector<std::unique_ptr<Connection>> readers;
    std::atomic<unsigned> nextReader{0};
};

}  // namespace iw::server
