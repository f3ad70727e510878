#include "platform/store/SqlitePreferencesStore.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <utility>

#include "platform/MemoryPreferencesStore.hpp"
#include "platform/store/DamagedSaveFile.hpp"

namespace korvana {
namespace {

// An int and a string of the same key cannot clash: a row holds one kind, the other is NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)";

enum class Layout { Empty, Ours, Foreign };

// Codes that mean the bytes on disk are not a profile we can read, as opposed to a file we
// cannot reach (permissions, a full disk, another process holding a lock).
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// A hand-edited file may hold numbers that do not fit the game's ints.
int ClampToInt(sqlite3_int64 value) {
    return static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
}

// Binds with SQLITE_STATIC: every caller steps and clears the statement while `text` lives.
// An empty view may carry no pointer, which SQLite would bind as NULL rather than "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a one-off statement and hands its first row, if any, to `row`.
template <class Row>
int QueryFirstRow(sqlite3* db, const char* sql, Row row) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (prepared != SQLITE_OK)
        return prepared;
    const int stepped = sqlite3_step(raw);
    if (stepped == SQLITE_ROW)
        row(raw);
    return stepped == SQLITE_ROW || stepped == SQLITE_DONE ? SQLITE_OK : stepped;
}

// Reads only the schema, so a file that is not ours is left exactly as it was found.
int ReadLayout(sqlite3* db, Layout& layout) {
    return QueryFirstRow(db,
                         "SELECT count(*), count(CASE WHEN type = 'table' AND name = "
                         "'preferences' THEN 1 END) FROM sqlite_master",
                         [&](sqlite3_stmt* row) {
                             if (sqlite3_column_int(row, 1) > 0) {
                                 layout = Layout::Ours;
                             } else {
                                 layout = sqlite3_column_int(row, 0) == 0 ? Layout::Empty
                                                                          : Layout::Foreign;
                             }
                         });
}

}  // namespace

struct SqlitePreferencesStore::Connection {
    std::unique_ptr<PreferencesStore> store;
    bool damaged = false;
    std::string problem;
    bool readOnly = false;
};

void SqlitePreferencesStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePreferencesStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::filesystem::path SqlitePreferencesStore::DefaultSavePath(const EnvLookup& env) {
    auto variable = [&](const char* name) -> std::string {
        const char* value = env(name);
        return value ? value : "";
    };
    if (std::string save = variable("KORVANA_SAVE"); !save.empty())
        return save;
    // XDG says a relative data home is invalid and must be ignored.
    if (std::filesystem::path data = variable("XDG_DATA_HOME"); data.is_absolute()) {
        return data / "korvana" / "profile.sqlite";
    }
    if (std::string home = variable("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "korvana" / "profile.sqlite";
    }
    // No home at all (a bare service account): keep the profile in the working folder.
    return "profile.sqlite";
}

std::unique_ptr<PreferencesStore> SqlitePreferencesStore::Open(const std::filesystem::path& path,
                                                               Log& log) {
    auto playInMemory = [&](const std::string& why) -> std::unique_ptr<PreferencesStore> {
        log.Write(why + "; playing with a profile that will not be kept");
        return std::make_unique<MemoryPreferencesStore>(/*keepsProgress=*/false);
    };
    // SQLite reads an empty name as a private temporary file, which would look saved but
    // vanish on exit.
    if (path.empty())
        return playInMemory("No save file was named");

    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return playInMemory("Could not make the save folder " + path.parent_path().string() + " (" +
                            error.message() + ")");
    }

    // Taken before the file is even read, so that two games never both decide it is damaged.
    // Where no lock file can be made (a read-only folder) nothing can be written either.
    ProfileLock lock;
    std::string lockProblem;
    if (ProfileLock::Take(path, lock, lockProblem) == ProfileLock::Outcome::InUse) {
        throw ProfileInUse("the profile " + path.string() +
                           " is in use by another game of Korvana; close that one first");
    }

    Connection connection = Connect(path, log);
    if (connection.readOnly) {
        log.Write("Save file " + path.string() + " is read-only (" + connection.problem +
                  "); playing the saved profile, but progress will not be kept");
        return std::move(connection.store);
    }
    if (!connection.damaged) {
        if (connection.store) {
            static_cast<SqlitePreferencesStore&>(*connection.store).lock_ = std::move(lock);
            return std::move(connection.store);
        }
        return playInMemory("Could not open the save file " + path.string() + " (" +
                            connection.problem + ")");
    }

    const std::string damage = connection.problem;
    const std::filesystem::path kept = KeepDamagedSaveFile(path, std::time(nullptr), error);
    if (error) {
        return playInMemory("Save file " + path.string() + " was damaged (" + damage +
                            ") and could not be moved aside (" + error.message() + ")");
    }
    connection = Connect(path, log);
    if (!connection.store || connection.readOnly) {
        return playInMemory("Save file was damaged (" + damage + "); kept it as " + kept.string() +
                            " but could not start a new one (" + connection.problem + ")");
    }
    log.Write("Save file was damaged (" + damage + "); kept it as " + kept.string() +
              " and started a new profile");
    static_cast<SqlitePreferencesStore&>(*connection.store).lock_ = std::move(lock);
    return std::move(connection.store);
}

SqlitePreferencesStore::Connection SqlitePreferencesStore::Connect(
    const std::filesystem::path& path, Log& log) {
    auto failed = [](int code, sqlite3* db) {
        return Connection{nullptr, IsDamage(code), Describe(db, code)};
    };
    // A file with bytes in it but no tables is not one this game wrote: the first write of a
    // new profile makes its table. It may be a profile whose schema page was damaged.
    std::error_code noSize;
    const auto size = std::filesystem::file_size(path, noSize);
    const bool hadBytes = !noSize && size > 0;

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK)
        return failed(opened, db.get());
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;

    // Everything is judged before anything is written, so that a damaged file is kept aside
    // exactly as the player's game left it.
    Layout layout = Layout::Empty;
    if (int read = ReadLayout(db.get(), layout); read != SQLITE_OK)
        return failed(read, db.get());
    if (layout == Layout::Foreign)
        return {nullptr, true, "it holds no preferences table"};
    if (layout == Layout::Empty && hadBytes)
        return {nullptr, true, "it holds no tables"};
    // Damaged pages deep in the table would otherwise surface one read at a time mid-game.
    // The full check, not the quick one: only it finds a key index that disagrees with its
    // table, where a save would add a second row of a key and read back the old one. A
    // profile is a few pages, so the full check costs nothing worth saving.
    std::string verdict;
    const int checked = QueryFirstRow(db.get(), "PRAGMA integrity_check",
                                      [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); });
    if (checked != SQLITE_OK)
        return failed(checked, db.get());
    if (verdict != "ok") {
        // The verdict spans lines; the log takes one.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return {nullptr, true, verdict};
    }

    if (readOnly)
        return CopyReadOnly(db.get(), layout == Layout::Ours);
    if (layout == Layout::Empty) {
        if (int made = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
            made != SQLITE_OK) {
            return failed(made, db.get());
        }
    }

    std::unique_ptr<SqlitePreferencesStore> store(
        new SqlitePreferencesStore(std::move(db), path, log));
    const int prepared = store->PrepareStatements();
    // A readable table of our name without our columns is not a profile we can use.
    if (prepared == SQLITE_ERROR)
        return {nullptr, true, sqlite3_errmsg(store->db_.get())};
    if (prepared != SQLITE_OK)
        return failed(prepared, store->db_.get());
    return {std::move(store), false, {}};
}

SqlitePreferencesStore::Connection SqlitePreferencesStore::CopyReadOnly(sqlite3* db,
                                                                        bool hasTable) {
    Connection connection{std::make_unique<MemoryPreferencesStore>(/*keepsProgress=*/false), false,
                          "nothing can be written to it", true};
    if (!hasTable)
        return connection;
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, int_value, str_value FROM preferences", -1, &raw, nullptr);
    Statement rows(raw);
    if (!rows) {
        connection.problem = sqlite3_errmsg(db);
        return connection;
    }
    PreferencesStore& copy = *connection.store;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const std::string key = ColumnText(raw, 0);
        if (sqlite3_column_type(raw, 1) != SQLITE_NULL) {
            copy.SetInt(key, ClampToInt(sqlite3_column_int64(raw, 1)));
        } else if (sqlite3_column_type(raw, 2) != SQLITE_NULL) {
            copy.SetString(key, ColumnText(raw, 2));
        }
    }
    copy.Flush();
    return connection;
}

SqlitePreferencesStore::SqlitePreferencesStore(Database db, std::filesystem::path path, Log& log)
    : db_(std::move(db)), path_(std::move(path)), log_(log) {}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    if (InTransaction())
        Run(rollback_.get(), "roll back");
}

int SqlitePreferencesStore::PrepareStatements() {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&select_, "SELECT int_value, str_value FROM preferences WHERE key = ?1"},
        {&upsert_,
         "INSERT OR REPLACE INTO preferences(key, int_value, str_value) VALUES (?1, ?2, ?3)"},
    };
    for (auto [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int prepared =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (prepared != SQLITE_OK)
            return prepared;
    }
    return SQLITE_OK;
}

bool SqlitePreferencesStore::InTransaction() const {
    return db_ && sqlite3_get_autocommit(db_.get()) == 0;
}

bool SqlitePreferencesStore::Run(sqlite3_stmt* statement, const char* action) const {
    const int stepped = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const bool ran = stepped == SQLITE_DONE || stepped == SQLITE_ROW;
    if (!ran)
        ReportFailure(action);
    return ran;
}

void SqlitePreferencesStore::ReportFailure(const char* action) const {
    if (reportedFailure_)
        return;
    reportedFailure_ = true;
    log_.Write(std::string("Could not ") + action + " the save file " + path_.string() + " (" +
               sqlite3_errmsg(db_.get()) + "); progress may not be kept");
}

template <class Read>
void SqlitePreferencesStore::ReadRow(std::string_view key, Read read) const {
    sqlite3_stmt* statement = select_.get();
    BindText(statement, 1, key);
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW)
        read(statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
        ReportFailure("read");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const {
    bool found = false;
    ReadRow(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

int SqlitePreferencesStore::GetInt(std::string_view key) const {
    int value = 0;  // NULL when the key holds a string, which reads as 0 too
    ReadRow(key, [&](sqlite3_stmt* row) { value = ClampToInt(sqlite3_column_int64(row, 0)); });
    return value;
}

std::string SqlitePreferencesStore::GetString(std::string_view key) const {
    std::string value;
    ReadRow(key, [&](sqlite3_stmt* row) { value = ColumnText(row, 1); });
    return value;
}

void SqlitePreferencesStore::SetInt(std::string_view key, int value) {
    Write(key, value, std::nullopt);
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::nullopt, value);
}

void SqlitePreferencesStore::Write(std::string_view key, std::optional<int> number,
                                   std::optional<std::string_view> text) {
    // The first write after a flush opens the transaction that the next flush commits.
    if (!InTransaction() && !Run(begin_.get(), "start writing"))
        return;
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    if (number) {
        sqlite3_bind_int(statement, 2, *number);
    } else {
        sqlite3_bind_null(statement, 2);
    }
    if (text) {
        BindText(statement, 3, *text);
    } else {
        sqlite3_bind_null(statement, 3);
    }
    Run(statement, "write");
}

void SqlitePreferencesStore::Flush() {
    // A failed commit leaves the transaction open when SQLite can, so the next flush retries.
    if (InTransaction())
        Run(commit_.get(), "save");
}

}  // namespace korvana
