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
};

}  // namespace korvana
