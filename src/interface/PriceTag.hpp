// Prices live in the scene, as the texts of the labels next to the buy buttons.
#pragma once

#include <optional>
#include <string_view>

namespace korvana {

// The whole number a price label shows: decimal digits only once surrounding spaces are
// trimmed, and small enough for an int. Anything else (empty, signs, letters, inner spaces,
// too large) is no price.
std::optional<int> ParsePrice(std::string_view text);

}  // namespace korvana
