// A preferences store that lives in memory: the headless game and the tests use it, and the
// game falls back to it when the save file cannot be used. It keeps what was flushed apart
// from what was only set, so a test can crash it and see exactly what a player would keep.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PreferencesStore.hpp"

namespace korvana {

class MemoryPreferencesStore : public PreferencesStore {
  public:
    // `keepsProgress` false: standing in for a save file that cannot keep the profile, which
    // the game then tells the player. A memory profile asked for (tests, --memory-save)
    // keeps what it was asked to keep.
    explicit MemoryPreferencesStore(bool keepsProgress = true) : keepsProgress_(keepsProgress) {}

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override;
    bool KeepsProgress() const override { return keepsProgress_; }

    // Loses every write since the last Flush(), as a killed process would.
    void SimulateCrash();

    // What would survive a crash now. Empty when the key is absent or was written as the
    // other kind.
    std::optional<int> DurableInt(std::string_view key) const;
    std::optional<std::string> DurableString(std::string_view key) const;
    bool HasDurableKey(std::string_view key) const;

  private:
    // A key's kind is whichever setter wrote it last.
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    const Value* Find(std::string_view key) const;
    static const Value* FindIn(const Values& values, std::string_view key);

    Values durable_;
    Values pending_;
    bool keepsProgress_;
};

}  // namespace korvana
