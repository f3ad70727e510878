// The persistent key/value store of integers and strings that the profile lives in.
// Absent keys read as 0 or the empty string. Set writes become durable at Flush().
#pragma once

#include <string>
#include <string_view>

namespace korvana {

class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Flush() = 0;
    // False once the store knows that what it is given will not be there at the next launch
    // (a read-only or locked save file, a full disk, a browser that refuses storage); the game
    // then tells the player so.
    virtual bool KeepsProgress() const { return true; }
};

}  // namespace korvana
