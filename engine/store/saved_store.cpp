#include "engine/store/saved_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <utility>

#include "engine/log/log.h"

namespace iw {

namespace fs = std::filesystem;

namespace {

// Marks a file as ours, so a foreign SQLite database at our path is recognised and moved aside.
constexpr int32_t kApplicationId = 0x4957534b;  // "IWSK"
constexpr int kSchemaVersion = 1;

std::string createSchema() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE saved_values("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  int_value INTEGER,"
           "  text_value TEXT,"
           "  CHECK ((int_value IS NULL) <> (text_value IS NULL))"
           ") WITHOUT ROWID;"
           "PRAGMA application_id = " +
           std::to_string(kApplicationId) + ";PRAGMA user_version = " + std::to_string(kSchemaVersion) +
           ";COMMIT;";
}

// Files SQLite keeps next to a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

using Values = std::map<std::string, std::variant<int32_t, std::string>, std::less<>>;

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// How long opening the file waits for another connection's lock (a backup tool, something reading
// the file) before it counts as busy.
constexpr int kBusyTimeoutMs = 2000;

// A rename that never replaces an existing file: fails with EEXIST instead.
int renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: check first (racy only against another process).
    if (present(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the database and its companion files to <name>.corrupt-N, with the first N for which no
// such file exists. Returns the new name of the database, or an empty path with `why` set.
fs::path moveAside(const fs::path& file, std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        const fs::path target = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = present(target);
        for (const char* c : kCompanions) taken = taken || present(withSuffix(target, c));
        if (taken) continue;

        if (present(file)) {
            const int err = renameNoReplace(file, target);
            if (err == EEXIST) continue;
            if (err != 0) {
                why = "cannot rename " + file.string() + ": " + std::strerror(err);
                return {};
            }
        }
        for (const char* c : kCompanions) {
            const fs::path from = withSuffix(file, c);
            if (!present(from)) continue;
            const int err = renameNoReplace(from, withSuffix(target, c));
            if (err != 0) {
                // A stale journal left at the old name would be applied to the fresh file.
                why = "cannot rename " + from.string() + ": " + std::strerror(err);
                return {};
            }
        }
        return target;
    }
    why = "no free name to move it to";
    return {};
}

// What an attempt to open the file found. Only Corrupt moves the file aside: every other failure
// leaves it exactly where and as it is.
enum class Outcome {
    Ok,
    ReadOnly,     // opened, but the file cannot be written
    Busy,         // another program holds it locked
    Corrupt,      // one of ours (or an SQLite file at our path) that reports damage
    Unavailable,  // cannot be opened or written for now: full disk, I/O error, no permission
    NotOurs,      // a directory, a file that is no SQLite database, another program's database
};

struct Attempt {
    Outcome outcome = Outcome::Unavailable;
    std::string reason;
};

Outcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return Outcome::Corrupt;
        default:
            // Full disk, I/O errors, permissions, out of memory and anything unforeseen: not a
            // reason to touch the file.
            return Outcome::Unavailable;
    }
}

// The first 16 bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// A regular file that starts as an SQLite database (or is empty, which SQLite makes one of).
bool looksLikeDatabase(const fs::path& file, std::string& why) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (st.type() == fs::file_type::not_found) return true;
    if (st.type() != fs::file_type::regular) {
        why = "it is not a regular file";
        return false;
    }
    if (fs::file_size(file, ec) == 0 && !ec) return true;
    std::ifstream in(file, std::ios::binary);
    std::string head(kSqliteHeader.size(), '\0');
    if (!in.read(head.data(), std::streamsize(head.size()))) {
        // Unreadable or shorter than a header: only a full header marks a file as a database.
        why = in.bad() || !fs::exists(file, ec) ? "it cannot be read" : "it is not an SQLite database";
        return false;
    }
    if (head != kSqliteHeader) {
        why = "it is not an SQLite database";
        return false;
    }
    return true;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool row() {
        if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
        rc = sqlite3_step(stmt);
        return rc == SQLITE_ROW;
    }
    // True when the statement ran to its end without an error.
    bool done() const { return rc == SQLITE_DONE; }
    int code() const { return rc; }
    std::string error() const { return sqlite3_errmsg(db); }
    sqlite3_stmt* get() const { return stmt; }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt, col))) : std::string();
    }

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

// The single value of a one-row pragma or query, or none with `a` filled in on failure.
std::optional<std::string> single(sqlite3* db, const char* sql, Attempt& a) {
    Statement s(db, sql);
    if (s.row()) return s.text(0);
    a.outcome = classify(s.code());
    a.reason = s.error();
    return std::nullopt;
}

bool hasOurLayout(sqlite3* db, Attempt& a) {
    auto appId = single(db, "PRAGMA application_id", a);
    if (!appId) return false;
    auto version = single(db, "PRAGMA user_version", a);
    if (!version) return false;
    if (*appId != std::to_string(kApplicationId) || *version != std::to_string(kSchemaVersion)) {
        // Another program's database, or a save of another version of the game: not ours to move.
        a.outcome = Outcome::NotOurs;
        a.reason =
            "not a saved value file of this game (application id " + *appId + ", version " + *version + ")";
        return false;
    }
    Statement s(db, "SELECT name, type, pk FROM pragma_table_info('saved_values') ORDER BY cid");
    const char* expected[][3] = {
        {"key", "TEXT", "1"}, {"int_value", "INTEGER", "0"}, {"text_value", "TEXT", "0"}};
    int n = 0;
    while (s.row()) {
        if (n >= 3 || s.text(0) != expected[n][0] || s.text(1) != expected[n][1] ||
            s.text(2) != expected[n][2])
            break;
        ++n;
    }
    if (n == 3 && s.done()) return true;
    const bool layout = s.done() || s.code() == SQLITE_ROW;
    a.outcome = layout ? Outcome::Corrupt : classify(s.code());
    a.reason = layout ? "unexpected table layout" : s.error();
    return false;
}

bool loadValues(sqlite3* db, Values& out, Attempt& a) {
    Statement s(db, "SELECT key, int_value, text_value FROM saved_values");
    while (s.row()) {
        sqlite3_stmt* st = s.get();
        const int keyType = sqlite3_column_type(st, 0);
        const int intType = sqlite3_column_type(st, 1);
        const int textType = sqlite3_column_type(st, 2);
        const sqlite3_int64 number = sqlite3_column_int64(st, 1);
        const bool isInt = intType == SQLITE_INTEGER && textType == SQLITE_NULL && number >= INT32_MIN &&
                           number <= INT32_MAX;
        const bool isText = intType == SQLITE_NULL && textType == SQLITE_TEXT;
        if (keyType != SQLITE_TEXT || (!isInt && !isText)) {
            a.outcome = Outcome::Corrupt;
            a.reason = "a stored value has an unexpected type";
            return false;
        }
        if (isInt)
            out.insert_or_assign(s.text(0), int32_t(number));
        else
            out.insert_or_assign(s.text(0), s.text(2));
    }
    if (s.done()) return true;
    a.outcome = classify(s.code());
    a.reason = s.error();
    return false;
}

// Opens and checks the file; on Ok or ReadOnly `db` is a validated connection and `values` holds
// what the file stores. Nothing is written to a file that fails a check, so the copy moved aside
// is the file as it was found.
template <typename Db>
Attempt tryOpen(const fs::path& file, Db& db, Values& values) {
    Attempt a;
    if (!looksLikeDatabase(file, a.reason)) {
        a.outcome = Outcome::NotOurs;
        return a;
    }
    std::error_code ec;
    const bool empty =
        !fs::exists(file, ec) || (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0);
    for (const char* c : kCompanions) {
        // SQLite would discard a journal that has no database; keep it for a look instead.
        if (empty && present(withSuffix(file, c))) {
            a.outcome = Outcome::Corrupt;
            a.reason = std::string("a ") + (c + 1) + " file without its database";
            return a;
        }
    }

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        a.outcome = classify(rc);
        a.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return a;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing a connection may checkpoint into the file; not before the file has passed its checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto check = single(raw, "PRAGMA quick_check", a);
    if (!check) return a;
    if (*check != "ok") {
        a.outcome = Outcome::Corrupt;
        a.reason = "integrity check failed: " + *check;
        return a;
    }
    auto tables = single(raw, "SELECT count(*) FROM sqlite_master", a);
    if (!tables) return a;
    const bool fresh = *tables == "0";
    if (!fresh && !(hasOurLayout(raw, a) && loadValues(raw, values, a))) return a;

    if (sqlite3_db_readonly(raw, "main") == 1) {
        a.outcome = Outcome::ReadOnly;
        return a;
    }

    // WAL with synchronous=NORMAL: a commit has handed its frames to the kernel before it returns,
    // so it survives the process being killed at any point after the frame ended. Only power loss
    // or an OS crash could drop the last commits; FULL would buy that with an fsync per frame.
    auto mode = single(raw, "PRAGMA journal_mode = WAL", a);
    if (!mode) return a;
    if (const int set = sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        set != SQLITE_OK) {
        a.outcome = classify(set);
        a.reason = sqlite3_errmsg(raw);
        return a;
    }
    if (fresh) {
        const int created = sqlite3_exec(raw, createSchema().c_str(), nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            a.outcome = classify(created);
            a.reason = std::string("cannot create the table: ") + sqlite3_errmsg(raw);
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return a;
        }
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.outcome = Outcome::Ok;
    a.reason = *mode == "wal" ? "" : "journal mode " + *mode;
    return a;
}

// A file: URI for SQLite, with everything but unreserved characters and '/' percent-encoded.
std::string fileUri(const fs::path& file, const char* query) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (unsigned char c : fs::absolute(file).string()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out + "?" + query;
}

// Reads a file that cannot be written, changing nothing in it or beside it. A database whose
// journal files cannot be made (a read-only directory) is read as an unchanging file instead.
bool readWithoutWriting(const fs::path& file, Values& values, std::string& why) {
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = fileUri(file, query);
        const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
        if (rc != SQLITE_OK) {
            why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        Attempt a;
        Values read;
        auto tables = single(raw, "SELECT count(*) FROM sqlite_master", a);
        if (tables && (*tables == "0" || (hasOurLayout(raw, a) && loadValues(raw, read, a)))) {
            values = std::move(read);
            return true;
        }
        why = a.reason;
    }
    return false;
}

std::optional<fs::path> absoluteDir(const char* value) {
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) return std::nullopt;  // relative XDG paths are to be ignored
    return p;
}

}  // namespace

void SavedStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SavedStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

std::optional<fs::path> SavedStore::defaultPath() {
    if (auto dir = absoluteDir(std::getenv("XDG_DATA_HOME"))) return *dir / "ironwing" / "saves.db";
    if (auto home = absoluteDir(std::getenv("HOME")))
        return *home / ".local" / "share" / "ironwing" / "saves.db";
    return std::nullopt;
}

SavedStore SavedStore::inMemory() {
    return SavedStore();
}

SavedStore SavedStore::open(std::optional<fs::path> requested, Log& log) {
    SavedStore store;
    store.log = &log;
    const std::optional<fs::path> target = requested ? requested : defaultPath();
    const std::string noPersist = "; saved values will not persist this run";
    if (!target) {
        log.error("saved values: no data directory (neither XDG_DATA_HOME nor HOME is set)" + noPersist);
        return store;
    }
    const fs::path& file = *target;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        log.error("saved values: cannot create " + file.parent_path().string() + " (" + ec.message() + ")" +
                  noPersist);
        return store;
    }

    // Read, show the progress it holds, and write nothing to it this run.
    auto readOnly = [&](const std::string& why) {
        std::string failure;
        if (readWithoutWriting(file, store.values, failure)) {
            store.readFrom = file;
            log.error("saved values: " + file.string() + " " + why + "; progress is shown but will not be saved");
        } else {
            log.error("saved values: " + file.string() + " " + why + " and cannot be read (" + failure + ")" +
                      noPersist);
        }
        return std::move(store);
    };

    // One game per save: a second copy would write over the first one's progress. A place where
    // the lock cannot be made (read-only) is found out below, when the file is opened.
    const fs::path lockFile = withSuffix(file, ".lock");
    store.lockFd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (store.lockFd >= 0 && ::flock(store.lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(store.lockFd);
        store.lockFd = -1;
        return readOnly("is in use by another copy of the game");
    }

    Db db;
    Values loaded;
    Attempt a = tryOpen(file, db, loaded);
    if (a.outcome == Outcome::Corrupt) {
        db.reset();
        std::string why;
        const fs::path aside = moveAside(file, why);
        if (aside.empty()) {
            log.error("saved values: " + file.string() + " cannot be used (" + a.reason +
                      ") and cannot be moved aside (" + why + ")" + noPersist);
            return store;
        }
        log.error("saved values: " + file.string() + " cannot be used (" + a.reason + "); moved it to " +
                  aside.string() + " and started with no saved values");
        loaded.clear();
        a = tryOpen(file, db, loaded);
        if (a.outcome != Outcome::Ok) {
            log.error("saved values: cannot create a new " + file.string() + " (" + a.reason + ")" +
                      noPersist);
            return store;
        }
    }
    switch (a.outcome) {
        case Outcome::Busy:
            // In use by another running program: a sound file, so it stays where it is.
            log.error("saved values: " + file.string() + " is in use by another program (" + a.reason + ")" +
                      noPersist);
            return store;
        case Outcome::NotOurs:
            log.error("saved values: " + file.string() + " is not this game's save (" + a.reason +
                      "); it is left as it is" + noPersist + " (use --save to choose another file)");
            return store;
        case Outcome::Unavailable:
            db.reset();
            return readOnly("cannot be written (" + a.reason + ")");
        case Outcome::ReadOnly:
            store.values = std::move(loaded);
            store.readFrom = file;
            log.error("saved values: " + file.string() + " is read-only; progress is shown but will not be saved");
            return store;
        case Outcome::Corrupt:
        case Outcome::Ok:
            break;
    }
    if (!a.reason.empty())
        log.warning("saved values: " + file.string() + " runs in " + a.reason + " instead of WAL");
    // Frame writes never wait: a blocked one is kept in memory and retried on the next frame, so a
    // lock held elsewhere cannot stall the game.
    sqlite3_busy_timeout(db.get(), 0);
    if (!store.attach(std::move(db))) return store;
    store.values = std::move(loaded);
    store.path = file;
    return store;
}

void SavedStore::keepHighest(std::string key) { highest.push_back(std::move(key)); }

bool SavedStore::attach(Db connection) {
    auto prepare = [&](Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const bool ok = sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                                           nullptr) == SQLITE_OK;
        out.reset(raw);
        return ok;
    };
    const bool ok = prepare(begin, "BEGIN IMMEDIATE") && prepare(commit, "COMMIT") &&
                    prepare(rollback, "ROLLBACK") &&
                    prepare(upsert,
                            "INSERT INTO saved_values(key, int_value, text_value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
                            "text_value = excluded.text_value") &&
                    prepare(upsertHighest,
                            "INSERT INTO saved_values(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                            "ON CONFLICT(key) DO UPDATE SET "
                            "int_value = max(coalesce(int_value, excluded.int_value), excluded.int_value), "
                            "text_value = NULL") &&
                    prepare(erase, "DELETE FROM saved_values WHERE key = ?1") &&
                    prepare(eraseAll, "DELETE FROM saved_values");
    if (!ok) {
        log->error(std::string("saved values: cannot prepare statements (") +
                   sqlite3_errmsg(connection.get()) + ")" + "; saved values will not persist this run");
        begin.reset(), commit.reset(), rollback.reset(), upsert.reset(), upsertHighest.reset(), erase.reset(),
            eraseAll.reset();
        return false;
    }
    db = std::move(connection);
    return true;
}

SavedStore::SavedStore(SavedStore&& other) noexcept
    : values(std::move(other.values)),
      pending(std::move(other.pending)),
      pendingDeleteAll(std::exchange(other.pendingDeleteAll, false)),
      failing(other.failing),
      log(other.log),
      path(std::move(other.path)),
      readFrom(std::move(other.readFrom)),
      highest(std::move(other.highest)),
      lockFd(std::exchange(other.lockFd, -1)),
      db(std::move(other.db)),
      begin(std::move(other.begin)),
      commit(std::move(other.commit)),
      rollback(std::move(other.rollback)),
      upsert(std::move(other.upsert)),
      upsertHighest(std::move(other.upsertHighest)),
      erase(std::move(other.erase)),
      eraseAll(std::move(other.eraseAll)) {
    other.pending.clear();
    other.path.reset();
}

SavedStore::~SavedStore() {
    if (db) {
        endFrame();
        if (hasUnsavedWrites())
            log->error("saved values: " + std::to_string(pending.size() + (pendingDeleteAll ? 1 : 0)) +
                       " changes could not be written to " + path->string() + " before closing and are lost");
    }
    // The connection closes before the lock goes, so the next copy finds the file at rest.
    begin.reset(), commit.reset(), rollback.reset(), upsert.reset(), upsertHighest.reset(), erase.reset(),
        eraseAll.reset();
    db.reset();
    if (lockFd >= 0) ::close(lockFd);
}

int SavedStore::getInt(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return 0;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

std::vector<std::pair<std::string, int32_t>> SavedStore::integers() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (const auto& [key, value] : values)
        if (const auto* v = std::get_if<int32_t>(&value)) out.emplace_back(key, *v);
    return out;
}

std::string SavedStore::getString(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool SavedStore::hasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void SavedStore::setInt(std::string_view key, int32_t value) {
    put(key, Value(std::in_place_index<0>, value));
}

void SavedStore::setString(std::string_view key, std::string value) {
    put(key, Value(std::in_place_index<1>, std::move(value)));
}

void SavedStore::deleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    record(key, std::nullopt);
}

void SavedStore::deleteAll() {
    values.clear();
    if (!db) return;
    pending.clear();
    pendingDeleteAll = true;
}

void SavedStore::put(std::string_view key, Value value) {
    record(key, value);
    values.insert_or_assign(std::string(key), std::move(value));
}

void SavedStore::record(std::string_view key, std::optional<Value> value) {
    if (!db) return;
    if (auto it = pending.find(key); it != pending.end())
        it->second = std::move(value);
    else
        pending.emplace(std::string(key), std::move(value));
}

bool SavedStore::hasUnsavedWrites() const {
    return db && (pendingDeleteAll || !pending.empty());
}

void SavedStore::endFrame() {
    if (!hasUnsavedWrites()) return;
    if (writePending()) {
        pending.clear();
        pendingDeleteAll = false;
        if (failing) log->info("saved values: writing to " + path->string() + " works again");
        failing = false;
    }
}

bool SavedStore::writePending() {
    std::string error;
    auto run = [&](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db.get());
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    // SQLite reads a null pointer as NULL, so empty texts need a real pointer.
    auto bindText = [](sqlite3_stmt* s, int index, std::string_view text) {
        return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    };

    bool ok = run(begin.get());
    if (ok && pendingDeleteAll) ok = run(eraseAll.get());
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const auto& [key, value] = *it;
        const bool rising = value && std::holds_alternative<int32_t>(*value) &&
                            std::find(highest.begin(), highest.end(), key) != highest.end();
        sqlite3_stmt* s = !value ? erase.get() : rising ? upsertHighest.get() : upsert.get();
        int bound = bindText(s, 1, key);
        if (value && bound == SQLITE_OK) {
            if (const auto* number = std::get_if<int32_t>(&*value))
                bound = sqlite3_bind_int64(s, 2, *number);
            else
                bound = bindText(s, 3, std::get<std::string>(*value));
        }
        if (bound != SQLITE_OK) {
            error = sqlite3_errmsg(db.get());
            sqlite3_clear_bindings(s);
            ok = false;
            break;
        }
        ok = run(s);
    }
    if (ok) ok = run(commit.get());
    if (ok) return true;

    if (!sqlite3_get_autocommit(db.get())) run(rollback.get());
    if (!failing) {
        failing = true;
        log->error("saved values: cannot write to " + path->string() + " (" + error +
                   "); keeping the changes in memory and retrying every frame");
    }
    return false;
}

}  // namespace iw
