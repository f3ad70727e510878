/*
 * Turns a label's text into a non-negative int by trimming both ends, checking the characters and
 * only then converting, so a caller gets the whole text's value or nothing.
 */
#include "interface/PriceTag.hpp"

#include <algorithm>
#include <charconv>

namespace korvana {

std::optional<int> ParsePrice(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars would take a leading minus, so the digits are checked first.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With only digits left, overflow is what can still fail: "2147483648" does not fit a 32-bit
    // int.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace korvana
