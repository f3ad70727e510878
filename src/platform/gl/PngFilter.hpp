// PNG's row filters: a byte is stored as its difference from what its neighbours predict.
// The baked font reads rows filtered this way, and the screenshot writer writes them.
#pragma once

#include <cstdlib>

namespace korvana {

constexpr int kPngFilterKinds = 5;  // none, left, up, average, Paeth

// What filter `kind` predicts from the byte to the left, the one above and the one above left.
inline int PngPredicted(int kind, int left, int up, int upLeft) {
    switch (kind) {
        case 1:
            return left;
        case 2:
            return up;
        case 3:
            return (left + up) / 2;
        case 4: {
            const int guess = left + up - upLeft, toLeft = std::abs(guess - left),
                      toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
            return toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
        }
        default:
            return 0;
    }
}

}  // namespace korvana
