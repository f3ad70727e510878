// What a name on the board may be: 2 to 16 characters of letters, digits, spaces and - _ .,
// starting with a letter or digit, no doubled spaces, and none of a short list of words
// (looked for through case, separators and digits written for letters: "B-4d W0rd").
// Anything else is refused with the reason, so the player can pick another.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvana::server {

inline constexpr size_t kNameMinLength = 2;
inline constexpr size_t kNameMaxLength = 16;

// Empty when the name may stand on the board; otherwise why not, for the player.
std::optional<std::string> RefuseName(std::string_view name);

}  // namespace korvana::server
