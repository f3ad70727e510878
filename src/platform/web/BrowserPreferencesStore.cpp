/*
 * Keeps integers and texts in the browser's localStorage through small JavaScript functions, with
 * two maps in memory in front of it. Setters only fill pending_; Flush encodes its entries and
 * tries to store them, moving a refused one to unkept_. The getters share Find, which reads and
 * decodes storage afresh whenever neither map has the key. A refusal met while reading or writing
 * sets the flag behind KeepsProgress, and nothing here clears it again.
 */
#include "platform/web/BrowserPreferencesStore.hpp"

#include <emscripten.h>

#include "platform/web/StoredValue.hpp"

namespace korvana {

namespace {

// Must equal the -2 written in the JavaScript below, whose text cannot see this constant.
constexpr int kRefused = -2;

// The UTF-8 length of the stored text, -1 when absent, or kRefused when the browser will not
// let the page read its storage.
// clang-format off
EM_JS(int, korvana_storage_length, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

EM_JS(void, korvana_storage_copy, (const char* key, char* buffer, int size), {
    stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", buffer, size);
});

// 1 when stored, 0 when the browser refused (private mode, quota, blocked storage).
EM_JS(int, korvana_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

template <class T, class Value>
std::optional<T> As(const std::optional<Value>& value) {
    // Empty when the value is missing or of the other kind, so GetInt on a key holding a text
    // gives 0 and GetString on a number gives an empty string.
    if (const T* v = value ? std::get_if<T>(&*value) : nullptr)
        return *v;
    return std::nullopt;
}

}  // namespace

std::optional<BrowserPreferencesStore::Value> BrowserPreferencesStore::Find(
    std::string_view key) const {
    for (const Values* values : {&pending_, &unkept_}) {
        auto it = values->find(key);
        if (it != values->end())
            return it->second;
    }
    return Stored(key);
}

std::optional<BrowserPreferencesStore::Value> BrowserPreferencesStore::Stored(
    std::string_view key) const {
    std::string name(key);
    int length = korvana_storage_length(name.c_str());
    if (length == kRefused)
        ReportRefusal();
    if (length < 0)
        return std::nullopt;
    // The length leaves out the terminating null that stringToUTF8 writes: 4 bytes of stored text
    // need a buffer of 5, cut back to 4 below.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    korvana_storage_copy(name.c_str(), text.data(), length + 1);
    text.resize(static_cast<size_t>(length));

    if (std::optional<Value> value = DecodeStoredValue(text))
        return value;
    // Edited by hand or by another page of the same site: read as unset, never as garbage.
    if (!reportedDamage_) {
        reportedDamage_ = true;
        log_.Write("web: the stored value of \"" + name + "\" is not a whole number or a text (" +
                   text.substr(0, 40) + "); it reads as unset");
    }
    return std::nullopt;
}

void BrowserPreferencesStore::ReportRefusal() const {
    if (reportedRefusal_)
        return;
    reportedRefusal_ = true;
    log_.Write(
        "web: this browser does not let the page keep the profile; progress lasts until "
        "the page is closed");
}

bool BrowserPreferencesStore::HasKey(std::string_view key) const {
    return Find(key).has_value();
}

int BrowserPreferencesStore::GetInt(std::string_view key) const {
    return As<int>(Find(key)).value_or(0);
}

std::string BrowserPreferencesStore::GetString(std::string_view key) const {
    return As<std::string>(Find(key)).value_or(std::string());
}

void BrowserPreferencesStore::SetInt(std::string_view key, int value) {
    pending_.insert_or_assign(std::string(key), value);
}

void BrowserPreferencesStore::SetString(std::string_view key, std::string_view value) {
    pending_.insert_or_assign(std::string(key), std::string(value));
}

void BrowserPreferencesStore::Flush() {
    for (auto& [key, value] : pending_) {
        if (korvana_storage_write(key.c_str(), EncodeStoredValue(value).c_str())) {
            // Find looks in unkept_ before storage, so an older refused value left here would hide
            // the one just stored: with 5 refused and 7 stored later, reads would still give 5.
            unkept_.erase(key);
            continue;
        }
        ReportRefusal();
        unkept_.insert_or_assign(key, std::move(value));
    }
    pending_.clear();
}

}  // namespace korvana
