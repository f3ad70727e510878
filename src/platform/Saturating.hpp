// Sums on values a player can tamper with (a hand-edited save holds any int) stop at the
// int limits instead of wrapping: a balance at the top stays at the top, and never turns into
// a debt that no purchase can pay.
#pragma once

#include <climits>

namespace korvana {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace korvana
