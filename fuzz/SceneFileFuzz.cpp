// A scene file: any bytes either load and build, or are refused with a SceneError. A few
// frames of whatever loaded must run too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzGame.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvana;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzGame g;
    try {
        g.game.LoadDocument(ParseSceneText(text, "fuzz.json"), "fuzz.json");
    } catch (const SceneError&) {
        return 0;
    }
    g.Frames(3);
    return 0;
}
