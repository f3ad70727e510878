/*
 * Keeps the board in SQLite through one connection guarded by a mutex. Each query builds a
 * temporary Statement, binds its values, runs it and finalises it at the end of the full
 * expression. Any SQLite error becomes a StoreError that starts with the file's path. Public
 * methods take the mutex once, and AroundLocked expects it to be held.
 */
#include "server/SqliteScoreStore.hpp"

#include <sqlite3.h>

#include <string>

namespace korvana::server {

// One prepared statement; values are bound by their $N names, never pasted into the text.
class SqliteScoreStore::Statement {
  public:
    // Keeps a reference to `path`, not a copy, so the string must outlive the statement. If
    // prepare fails the destructor does not run, but stmt_ is then null and nothing leaks.
    Statement(sqlite3* db, const std::string& text, const std::string& path)
        : db_(db), path_(path) {
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const char* name, int64_t value) {
        if (sqlite3_bind_int64(stmt_, Index(name), value) != SQLITE_OK)
            Fail("bind");
        return *this;
    }
    Statement& Bind(const char* name, std::string_view value) {
        // The length is passed because a string_view need not end in a null, and SQLITE_TRANSIENT
        // has SQLite copy the bytes, so the view need only last for this call.
        if (sqlite3_bind_text(stmt_, Index(name), value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            Fail("bind");
        }
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        // Anything but a row or a normal finish, such as a file still locked after the busy
        // timeout, is thrown as an error.
        if (rc != SQLITE_DONE)
            Fail("step");
        return false;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        // The text is fetched before its byte count, as SQLite advises, and copied because its
        // memory does not survive the next step.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    std::vector<RankedEntry> Entries() {
        std::vector<RankedEntry> entries;
        while (Step())
            entries.push_back({Int(0), Text(1), Int(2)});
        return entries;
    }

  private:
    int Index(const char* name) {
        // SQLite numbers parameters from 1, so 0 means the name does not occur in the statement.
        int index = sqlite3_bind_parameter_index(stmt_, name);
        if (index == 0)
            throw StoreError(path_ + ": no parameter " + name);
        return index;
    }
    [[noreturn]] void Fail(const char* what) {
        throw StoreError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    const std::string& path_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteScoreStore::SqliteScoreStore(const std::string& path) : path_(path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // the reason is copied first because closing frees it.
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError(path + ": cannot open: " + reason);
    }
    // Another process (a second server, a backup) may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    try {
        Statement(db_, sql::kCreate, path_).Step();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the handle is closed by hand. The
        // temporary Statement is already finalised by then, which sqlite3_close needs in order to
        // succeed.
        sqlite3_close(db_);
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    sqlite3_close(db_);
}

RankedEntry SqliteScoreStore::Record(std::string_view name, int64_t distance, int64_t reachedAt) {
    // Held over both the write and the read back, so no other call on this store comes between
    // them.
    std::lock_guard lock(mutex_);
    Statement(db_, sql::kRecord, path_)
        .Bind("$1", name)
        .Bind("$2", distance)
        .Bind("$3", reachedAt)
        .Step();
    // Reads the stored row, since a distance that is not better leaves the old one: 700 after 812
    // returns 812. It uses AroundLocked because Around would lock the mutex a second time.
    std::vector<RankedEntry> mine = AroundLocked(name, 0);
    if (mine.empty())
        throw StoreError(path_ + ": the score just written is missing");
    return mine.front();
}

std::vector<RankedEntry> SqliteScoreStore::Top(int limit) {
    std::lock_guard lock(mutex_);
    return Statement(db_, std::string(sql::kRanked) + sql::kTopTail, path_)
        .Bind("$1", int64_t{limit})
        .Entries();
}

std::vector<RankedEntry> SqliteScoreStore::Around(std::string_view name, int span) {
    std::lock_guard lock(mutex_);
    return AroundLocked(name, span);
}

std::vector<RankedEntry> SqliteScoreStore::AroundLocked(std::string_view name, int span) {
    // With span 2 and the player in place 5, this gives places 3 to 7, fewer near either end of
    // the board.
    return Statement(db_, std::string(sql::kRanked) + sql::kAroundTail, path_)
        .Bind("$1", name)
        .Bind("$2", int64_t{span})
        .Entries();
}

}  // namespace korvana::server
