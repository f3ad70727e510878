#include "server/PlayerName.hpp"

#include <array>

namespace korvana::server {

namespace {

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsAllowed(char c) {
    return IsLetterOrDigit(c) || c == ' ' || c == '-' || c == '_' || c == '.';
}

// Lower case letters only, with the digits people put in for letters read as those letters,
// so that "Sh1t_Head" and "s.h.i.t" both read "shit...".
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z')
            folded += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z')
            folded += c;
        else if (c == '0')
            folded += 'o';
        else if (c == '1')
            folded += 'i';
        else if (c == '3')
            folded += 'e';
        else if (c == '4')
            folded += 'a';
        else if (c == '5')
            folded += 's';
        else if (c == '7')
            folded += 't';
    }
    return folded;
}

// Kept short on purpose: the worst words, not a dictionary that trips over real names.
constexpr std::array kBlockedWords = {"fuck", "shit", "cunt",   "nigg",  "whore",
                                      "slut", "nazi", "hitler", "admin", "moderator"};

}  // namespace

std::optional<std::string> RefuseName(std::string_view name) {
    if (name.size() < kNameMinLength || name.size() > kNameMaxLength) {
        return "a name needs " + std::to_string(kNameMinLength) + " to " +
               std::to_string(kNameMaxLength) + " characters";
    }
    for (char c : name) {
        if (!IsAllowed(c))
            return "a name may hold letters, digits, spaces and - _ . only";
    }
    if (!IsLetterOrDigit(name.front()) || name.back() == ' ')
        return "a name starts with a letter or digit and does not end with a space";
    if (name.find("  ") != std::string_view::npos)
        return "a name has no doubled spaces";
    const std::string folded = Folded(name);
    for (std::string_view word : kBlockedWords) {
        if (folded.find(word) != std::string::npos)
            return "that name is not allowed on the board";
    }
    return std::nullopt;
}

}  // namespace korvana::server
