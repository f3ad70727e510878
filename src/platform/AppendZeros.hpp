// Megabytes of zeros at the end of a byte vector (a new picture, the empty rows below the kept
// art), in one copy per block: the page is built for size, and there the vector's own fill
// (its constructor, resize, assign) is a call per byte, 70 ms for the 8 MB atlas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvana {

void AppendZeros(std::vector<uint8_t>& bytes, size_t count);

}  // namespace korvana
