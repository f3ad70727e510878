/*
 * Holds preferences in two maps, one for values only set and one for values flushed. Setters write
 * to the pending map alone, and ordinary reads look there first, then in the durable one. A flush
 * moves pending values across, while a simulated crash discards them. The durable queries skip the
 * pending map, so they show what a crash would leave.
 */
#include "platform/MemoryPreferencesStore.hpp"

namespace korvana {
namespace {

// The value as the kind asked for, or null when absent or of the other kind.
template <class T, class Value>
const T* As(const Value* value) {
    return value ? std::get_if<T>(value) : nullptr;
}

template <class T>
std::optional<T> Optional(const T* value) {
    return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

const MemoryPreferencesStore::Value* MemoryPreferencesStore::FindIn(const Values& values,
                                                                    std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

const MemoryPreferencesStore::Value* MemoryPreferencesStore::Find(std::string_view key) const {
    // An unflushed write hides the durable value of the same key.
    const Value* pending = FindIn(pending_, key);
    // With 3 flushed and 5 set since, this gives 5; after a crash it gives 3 again.
    return pending ? pending : FindIn(durable_, key);
}

bool MemoryPreferencesStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int MemoryPreferencesStore::GetInt(std::string_view key) const {
    // An absent key and one last written as a string both read as 0.
    return Optional(As<int>(Find(key))).value_or(0);
}

std::string MemoryPreferencesStore::GetString(std::string_view key) const {
    return Optional(As<std::string>(Find(key))).value_or(std::string());
}

void MemoryPreferencesStore::SetInt(std::string_view key, int value) {
    pending_.insert_or_assign(std::string(key), value);
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferencesStore::Flush() {
    // Moving may leave emptied strings in pending_, which would hide the durable values until the
    // clear below.
    for (auto& [key, value] : pending_)
        durable_.insert_or_assign(key, std::move(value));
    pending_.clear();
}

void MemoryPreferencesStore::SimulateCrash() {
    pending_.clear();
}

std::optional<int> MemoryPreferencesStore::DurableInt(std::string_view key) const {
    return Optional(As<int>(FindIn(durable_, key)));
}

std::optional<std::string> MemoryPreferencesStore::DurableString(std::string_view key) const {
    return Optional(As<std::string>(FindIn(durable_, key)));
}

bool MemoryPreferencesStore::HasDurableKey(std::string_view key) const {
    return FindIn(durable_, key) != nullptr;
}

}  // namespace korvana
