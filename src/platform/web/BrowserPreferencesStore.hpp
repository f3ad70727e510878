// The player's profile in the browser's localStorage, under the same key names as the desktop
// save file ("Coin ammount", "Best Distance", ..., "Missions"). Set writes wait in memory until
// Flush writes them, and reads see a waiting write over the stored one, so the page keeps the
// same promise as the save file: what was not flushed is not kept.
//
// Each value is stored as JSON text, a number or a quoted string, so that a key keeps the kind
// it was written with, as a column of the save file does.
//
// A browser that refuses storage (a private window, a full quota, storage blocked for the
// site) leaves the game playable: the profile then lives in memory for this visit, and the log
// says so once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Log.hpp"
#include "platform/PreferencesStore.hpp"
#include "platform/web/StoredValue.hpp"

namespace korvana {

class BrowserPreferencesStore : public PreferencesStore {
  public:
    // `log` must outlive the store.
    explicit BrowserPreferencesStore(Log& log) : log_(log) {}

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override;
    bool KeepsProgress() const override { return !reportedRefusal_; }

  private:
    using Value = StoredValue;
    using Values = std::map<std::string, Value, std::less<>>;

    // Waiting writes first, then what only memory holds, then the browser's storage.
    std::optional<Value> Find(std::string_view key) const;
    std::optional<Value> Stored(std::string_view key) const;
    void ReportRefusal() const;

    Log& log_;
    Values pending_;
    // Flushed values the browser would not take.
    Values unkept_;
    mutable bool reportedRefusal_ = false;
    mutable bool reportedDamage_ = false;
};

}  // namespace korvana
