#include "platform/web/StoredValue.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace korvana {

std::string EncodeStoredValue(const StoredValue& value) {
    // Bytes that are not UTF-8 are replaced rather than refused: a save never fails on them.
    return std::visit(
        [](const auto& v) {
            return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        },
        value);
}

std::optional<StoredValue> DecodeStoredValue(std::string_view text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_string())
        return StoredValue(parsed.get<std::string>());
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    // JSON keeps numbers above the signed range as unsigned ones; asked for a signed number
    // they would wrap, 18446744073709551615 reading as -1.
    if (parsed.is_number_unsigned()) {
        const auto number = parsed.get<uint64_t>();
        if (number <= static_cast<uint64_t>(kHighest))
            return StoredValue(static_cast<int>(number));
    } else if (parsed.is_number_integer()) {
        const auto number = parsed.get<int64_t>();
        if (number >= kLowest && number <= kHighest)
            return StoredValue(static_cast<int>(number));
    }
    return std::nullopt;
}

}  // namespace korvana
