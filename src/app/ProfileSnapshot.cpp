#include "app/ProfileSnapshot.hpp"

namespace korvana {

void ProfileSnapshot::Notice(std::string_view key, Kind kind) const {
    // Finds before inserting: a key read every frame costs no allocation after the first.
    const bool firstLook = seen_.find(key) == seen_.end();
    if (firstLook)
        seen_.emplace(key);
    const auto unknown = kindUnknown_.find(key);
    if (!firstLook && unknown == kindUnknown_.end())
        return;
    if (firstLook && !store_.HasKey(key))
        return;
    // A key only asked about so far is kept as there; its value waits for the first read.
    if (kind == Kind::Unknown) {
        kindUnknown_.emplace(key);
        found_[std::string(key)] = 0;
        return;
    }
    if (unknown != kindUnknown_.end())
        kindUnknown_.erase(unknown);
    if (kind == Kind::Int) {
        found_[std::string(key)] = store_.GetInt(key);
    } else {
        found_[std::string(key)] = store_.GetString(key);
    }
}

void ProfileSnapshot::Written(std::string_view key) {
    if (seen_.find(key) == seen_.end())
        seen_.emplace(key);
    if (auto unknown = kindUnknown_.find(key); unknown != kindUnknown_.end())
        kindUnknown_.erase(unknown);
}

bool ProfileSnapshot::HasKey(std::string_view key) const {
    Notice(key, Kind::Unknown);
    return store_.HasKey(key);
}

int ProfileSnapshot::GetInt(std::string_view key) const {
    Notice(key, Kind::Int);
    return store_.GetInt(key);
}

std::string ProfileSnapshot::GetString(std::string_view key) const {
    Notice(key, Kind::String);
    return store_.GetString(key);
}

void ProfileSnapshot::SetInt(std::string_view key, int value) {
    Written(key);
    store_.SetInt(key, value);
}

void ProfileSnapshot::SetString(std::string_view key, std::string_view value) {
    Written(key);
    store_.SetString(key, value);
}

}  // namespace korvana
