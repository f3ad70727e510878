// How the page keeps one profile value in localStorage: as JSON text, a number or a quoted
// string, so that a key keeps the kind it was written with. This part touches no browser, so
// the desktop build compiles it too, for its tests and its fuzz target.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korvana {

using StoredValue = std::variant<int, std::string>;

std::string EncodeStoredValue(const StoredValue& value);

// The value a stored text holds. Anything else (not JSON, another kind, a whole number
// outside the game's ints) is empty: it reads as unset, never as a wrapped number.
std::optional<StoredValue> DecodeStoredValue(std::string_view text);

}  // namespace korvana
