/*
 * Grows the vector by copying blocks from a static 64 KB array of zeros until the count is used
 * up.
 */
#include "platform/AppendZeros.hpp"

#include <algorithm>

namespace korvana {

void AppendZeros(std::vector<uint8_t>& bytes, size_t count) {
    static const uint8_t kZeros[64 * 1024] = {};
    bytes.reserve(bytes.size() + count);
    while (count > 0) {
        const size_t block = std::min(count, sizeof kZeros);
        bytes.insert(bytes.end(), kZeros, kZeros + block);
        count -= block;
    }
}

}  // namespace korvana
