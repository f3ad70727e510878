// The profile as a run found it. Sits between the game and its real store, passes every call
// through, and remembers what each key held the first time the game looked at it, before
// the game wrote anything there: that is the profile a replay starts from.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/Fields.hpp"
#include "platform/PreferencesStore.hpp"

namespace korvana {

class ProfileSnapshot : public PreferencesStore {
  public:
    explicit ProfileSnapshot(PreferencesStore& store) : store_(store) {}

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Flush() override { store_.Flush(); }
    bool KeepsProgress() const override { return store_.KeepsProgress(); }

    // Key -> whole number or text, for every key that was there when first looked at.
    const Json& Found() const { return found_; }

  private:
    enum class Kind { Unknown, Int, String };
    void Notice(std::string_view key, Kind kind) const;
    void Written(std::string_view key);

    PreferencesStore& store_;
    mutable Json found_ = Json::object();
    mutable std::set<std::string, std::less<>> seen_;         // read or written already
    mutable std::set<std::string, std::less<>> kindUnknown_;  // there, but of no kind yet
};

}  // namespace korvana
