// Bakes the glyphs the game shows from a TrueType font into a signed-distance picture and a
// generated C++ source holding that picture (its rows as PNG filters them) and the glyph
// metrics; see src/platform/gl/BakedFont.hpp for what the numbers mean. The picture is also
// written as a PNG file to look at.
//
//   korvana_bake_font <font.ttf> <out.cpp> <out.png> [em pixels]
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gl/BakedFont.hpp"

// The rows as PNG filters them, which is what stb hands its compressor: the game carries them
// so, and the web server's compression of the whole download packs them as tightly as a PNG's
// own, with no PNG decoder in the program.
static std::vector<unsigned char> gFilteredRows;

// stb's own deflate leaves the PNG file a third larger than zlib's best.
static unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int) {
    gFilteredRows.assign(data, data + length);
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out ||
        compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Printable ASCII and the few other characters the interface writes.
std::vector<uint32_t> Codepoints() {
    std::vector<uint32_t> codes;
    for (uint32_t c = 32; c < 127; ++c)
        codes.push_back(c);
    for (uint32_t c : {0x2014u /* em dash */, 0x2013u /* en dash */, 0x00D7u /* times */,
                       0x2022u /* bullet */, 0x00B7u /* middle dot */})
        codes.push_back(c);
    return codes;
}

constexpr int kPadding = 6;  // pixels of distance field around each glyph
constexpr int kOnEdge = 128;
constexpr float kPixelDistScale = static_cast<float>(kOnEdge) / kPadding;
constexpr int kPictureWidth = 512;

struct Glyph {
    uint32_t codepoint = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    float advance = 0;
    std::vector<unsigned char> pixels;
};

void AppendPng(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    auto* bytes = static_cast<unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// A float literal for the generated source.
std::string Float(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.4ff", static_cast<double>(v));
    return text;
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "bake_font: %s\n", message.c_str());
    return false;
}

bool Bake(const char* fontPath, const char* cppPath, const char* pngPath, float emSize) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in)
        return Fail(std::string("cannot read ") + fontPath);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (ttf.empty() ||
        !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return Fail(std::string(fontPath) + " is not a TrueType font");
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, emSize);

    std::vector<Glyph> glyphs;
    for (uint32_t code : Codepoints()) {
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(code)) == 0)
            return Fail("the font has no glyph for U+" + std::to_string(code));
        Glyph g;
        g.codepoint = code;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(code), &advance, &bearing);
        g.advance = advance * scale;
        unsigned char* sdf =
            stbtt_GetCodepointSDF(&font, scale, static_cast<int>(code), kPadding, kOnEdge,
                                  kPixelDistScale, &g.width, &g.height, &g.xOffset, &g.yOffset);
        if (sdf) {
            g.pixels.assign(sdf, sdf + static_cast<size_t>(g.width) * g.height);
            stbtt_FreeSDF(sdf, nullptr);
        }
        glyphs.push_back(std::move(g));
    }

    // Shelf packing, tallest first, one pixel apart so that filtering never mixes glyphs.
    std::vector<Glyph*> order;
    for (auto& g : glyphs)
        order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int x = 1, y = 1, shelf = 0;
    for (Glyph* g : order) {
        if (x + g->width + 1 > kPictureWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + 1;
        shelf = std::max(shelf, g->height);
    }
    const int height = y + shelf + 1;

    // One channel, the distance: the game makes it white with the distance in alpha when it
    // adds the picture to its atlas. Four channels would be three times the download for the
    // same glyphs.
    std::vector<unsigned char> distances(static_cast<size_t>(kPictureWidth) * height, 0);
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            for (int col = 0; col < g.width; ++col) {
                size_t at = static_cast<size_t>(g.y + row) * kPictureWidth + g.x + col;
                distances[at] = g.pixels[static_cast<size_t>(row) * g.width + col];
            }
        }
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(AppendPng, &png, kPictureWidth, height, 1, distances.data(),
                                kPictureWidth))
        return Fail("PNG encoding failed");
    std::ofstream pngOut(pngPath, std::ios::binary);
    pngOut.write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    if (!pngOut)
        return Fail(std::string("cannot write ") + pngPath);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    std::ofstream cpp(cppPath);
    cpp << "// Generated by tools/bake_font.cpp from " << fontPath << "; do not edit.\n"
        << "#include \"platform/gl/BakedFont.hpp\"\n\nnamespace korvana {\nnamespace {\n\n"
        << "const unsigned char kRows[] = {";
    for (size_t i = 0; i < gFilteredRows.size(); ++i)
        cpp << (i % 24 == 0 ? "\n    " : "") << (gFilteredRows[i] ^ korvana::kRowByteFlip) << ",";
    cpp << "\n};\n\nconst BakedGlyph kGlyphs[] = {\n";
    for (const Glyph& g : glyphs) {
        cpp << "    {" << g.codepoint << "u, " << g.x << ", " << g.y << ", " << g.width << ", "
            << g.height << ", " << Float(static_cast<float>(g.xOffset)) << ", "
            << Float(static_cast<float>(g.yOffset)) << ", " << Float(g.advance) << "},\n";
    }
    cpp << "};\n\n}  // namespace\n\nconst BakedFont& TheBakedFont() {\n"
        << "    static const BakedFont font{kRows, sizeof(kRows), " << kPictureWidth << ", "
        << height << ", " << Float(emSize) << ", " << Float(ascent * scale) << ", "
        << Float(descent * scale) << ", " << Float(lineGap * scale) << ", " << kOnEdge << ", "
        << Float(kPixelDistScale)
        << ", kGlyphs, sizeof(kGlyphs) / sizeof(kGlyphs[0])};\n    return font;\n}\n\n"
        << "}  // namespace korvana\n";
    if (!cpp)
        return Fail(std::string("cannot write ") + cppPath);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <font.ttf> <out.cpp> <out.png> [em pixels]\n", argv[0]);
        return 2;
    }
    float emSize = argc == 5 ? std::strtof(argv[4], nullptr) : 48.0f;
    if (!(emSize >= 8 && emSize <= 256)) {
        std::fprintf(stderr, "bake_font: em size must be between 8 and 256 pixels\n");
        return 2;
    }
    return Bake(argv[1], argv[2], argv[3], emSize) ? 0 : 1;
}
