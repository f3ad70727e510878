#include "platform/web/PageArtStore.hpp"

#include <emscripten.h>

#include "platform/AppendZeros.hpp"

namespace korvana {

namespace {

// clang-format off
// The shell's read of the store has ended: keptArt is then the bytes found, or null.
EM_JS(int, korvana_kept_art_read, (), {
    return Module["keptArt"] !== undefined;
});
EM_JS(int, korvana_kept_art_size, (), {
    var kept = Module["keptArt"];
    return kept ? kept.length : 0;
});
// Once copied into the game, the shell lets go of its copy.
EM_JS(void, korvana_take_kept_art, (uint8_t* into), {
    HEAPU8.set(Module["keptArt"], into);
    Module["keptArt"] = null;
});
EM_JS(void, korvana_keep_art, (const uint8_t* bytes, int size), {
    if (Module["keepArt"])
        Module["keepArt"](HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, korvana_art_key, (char* buffer, int size), {
    stringToUTF8(Module["artKey"] || "", buffer, size);
});
// clang-format on

}  // namespace

bool KeptArtRead() {
    return korvana_kept_art_read() != 0;
}

AtlasPainting PageArtPainting() {
    AtlasPainting painting;
    painting.inSlices = true;
    char key[128] = {};
    korvana_art_key(key, sizeof key);
    painting.buildKey = key;
    // Without a key, nothing kept can be told from another build's: paint, and keep nothing.
    if (painting.buildKey.empty())
        return painting;
    if (int size = korvana_kept_art_size(); size > 0) {
        AppendZeros(painting.keptBytes, static_cast<size_t>(size));
        korvana_take_kept_art(painting.keptBytes.data());
    }
    painting.keepBytes = [](const std::vector<uint8_t>& bytes) {
        korvana_keep_art(bytes.data(), static_cast<int>(bytes.size()));
    };
    return painting;
}

}  // namespace korvana
