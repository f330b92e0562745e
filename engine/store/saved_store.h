#pragma once
// Saved value store: named 32-bit integers and strings that survive restarts and process kills.
//
// Reads come from memory. Writes go to memory at once and reach the file in one transaction at the
// end of the frame (endFrame), so every write is durable once the frame that made it has ended.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace iw {

class Log;

class SavedStore {
public:
    // Opens the file at `path`, or at defaultPath() when none is given, creating directories as
    // needed. One game at a time owns a file: a second copy reads it and plays without saving.
    // Only a damaged save (a file that starts as one of ours but reports corruption) is moved aside
    // under a new name, with one error, and the store starts empty. A file that cannot be written
    // (a full disk, a read-only place, an I/O error) stays where it is and is read without saving;
    // a directory or a file that is not a saved-game file is left alone with a clear error. Where
    // no file can be used at all, the store runs in memory.
    static SavedStore open(std::optional<std::filesystem::path> path, Log& log);
    // A store that never touches the disk, for tests of the components that use one.
    static SavedStore inMemory();

    // $XDG_DATA_HOME/ironwing/saves.db, else $HOME/.local/share/ironwing/saves.db; none when
    // neither variable gives an absolute directory.
    static std::optional<std::filesystem::path> defaultPath();

    SavedStore(SavedStore&& other) noexcept;
    SavedStore& operator=(SavedStore&&) = delete;
    SavedStore(const SavedStore&) = delete;
    SavedStore& operator=(const SavedStore&) = delete;
    ~SavedStore();  // flushes writes not yet saved

    // Absent keys, and keys holding the other kind, read 0 / "".
    int getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    // Every key holding an integer, in key order.
    std::vector<std::pair<std::string, int32_t>> integers() const;

    void setInt(std::string_view key, int32_t value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // Makes an integer key one that the file only ever raises: a write of a lower value than the
    // file holds (another copy of the game got further) leaves the higher one. deleteAll still clears it.
    void keepHighest(std::string key);

    // Called by the engine at the end of every frame: writes every change of the frame in one
    // transaction, or nothing when nothing changed. A failed write is logged once and retried on
    // the next frame, the values staying in memory meanwhile.
    void endFrame();

    // True while some write has not reached the file (always false in memory mode).
    bool hasUnsavedWrites() const;
    // The file in use; none when running in memory or reading a file without saving to it.
    const std::optional<std::filesystem::path>& file() const { return path; }
    // The file that was read but is not written this run (in use by another copy, read-only, a full
    // disk); none otherwise.
    const std::optional<std::filesystem::path>& readOnlyFile() const { return readFrom; }

private:
    using Value = std::variant<int32_t, std::string>;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    SavedStore() = default;
    void put(std::string_view key, Value value);
    void record(std::string_view key, std::optional<Value> value);  // queues a change for the next frame
    bool attach(Db connection);  // prepares statements on a validated connection
    bool writePending();

    std::map<std::string, Value, std::less<>> values;
    // Changes since the last successful write; an empty optional deletes the key. A deleteAll
    // clears the table first.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool pendingDeleteAll = false;
    bool failing = false;  // the last write failed and was logged; stays quiet until one succeeds

    Log* log = nullptr;
    std::optional<std::filesystem::path> path;
    std::optional<std::filesystem::path> readFrom;
    std::vector<std::string> highest;  // keys written with keepHighest's rule
    int lockFd = -1;                   // held while this store owns its file
    // Statements are declared after the connection so they are finalized before it closes.
    Db db;
    Stmt begin, commit, rollback, upsert, upsertHighest, erase, eraseAll;
};

}  // namespace iw
