// The page's stored texts: any text decodes to a value the game could have written or to
// nothing, and a decoded value encodes back to a text that decodes to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web/StoredValue.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvana;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<StoredValue> value = DecodeStoredValue(text);
    if (value && DecodeStoredValue(EncodeStoredValue(*value)) != value)
        std::abort();
    return 0;
}
