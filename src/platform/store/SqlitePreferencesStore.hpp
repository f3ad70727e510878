// The player's profile on disk: one SQLite file. Writes gather in an open transaction and
// become durable at Flush(), so a crash or a kill loses only what was not flushed, and never
// leaves a half-written profile.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Log.hpp"
#include "platform/PreferencesStore.hpp"
#include "platform/store/ProfileLock.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace korvana {

// Another game is playing on the same save file; the message names it.
class ProfileInUse : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class SqlitePreferencesStore : public PreferencesStore {
  public:
    // Looks up an environment variable; null when unset. std::getenv fits.
    using EnvLookup = std::function<const char*(const char*)>;

    // $KORVANA_SAVE, else $XDG_DATA_HOME/korvana/profile.sqlite, else
    // $HOME/.local/share/korvana/profile.sqlite.
    static std::filesystem::path DefaultSavePath(const EnvLookup& env);

    // Opens the save file, creating it and its folder when missing, and holds its lock for
    // as long as the store lives; throws ProfileInUse when another game holds it. A damaged
    // file is found so before anything is written to it, kept aside byte for byte under a new
    // name, and a fresh profile starts in its place. A read-only file is played as it is, from
    // memory. When the file cannot be used at all the game still gets a store: one in memory.
    // Either way the log says so, and the store does not claim to keep progress. `log` must
    // outlive the store.
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& path, Log& log);

    // Rolls back whatever was not flushed: unflushed means not durable.
    ~SqlitePreferencesStore() override;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override;
    bool KeepsProgress() const override { return !reportedFailure_; }

  private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    struct Connection;

    SqlitePreferencesStore(Database db, std::filesystem::path path, Log& log);
    static Connection Connect(const std::filesystem::path& path, Log& log);
    // The profile of a file that cannot be written, into a store in memory.
    static Connection CopyReadOnly(sqlite3* db, bool hasTable);
    int PrepareStatements();
    // The (int_value, str_value) row of `key` is read by `read` while it is current.
    template <class Read>
    void ReadRow(std::string_view key, Read read) const;
    // Sets the key to exactly one of the two kinds; the other column is cleared.
    void Write(std::string_view key, std::optional<int> number,
               std::optional<std::string_view> text);
    bool InTransaction() const;
    bool Run(sqlite3_stmt* statement, const char* action) const;
    void ReportFailure(const char* action) const;

    Database db_;  // first member, so it closes after every statement is finalised
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement select_;
    Statement upsert_;
    std::filesystem::path path_;
    Log& log_;
    ProfileLock lock_;
    // One line about a failing disk is enough; every later write would say the same.
    mutable bool reportedFailure_ = false;
};

}  // namespace korvana
