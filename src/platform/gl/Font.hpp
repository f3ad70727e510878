// The baked interface font at run time: glyph lookup by code point, line metrics, and its
// picture as a sprite of the game's atlas, so that text batches with everything else.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Assets.hpp"
#include "platform/gl/BakedFont.hpp"

namespace korvana {

class Font {
  public:
    static constexpr const char* kSpriteName = "renderer/font";

    explicit Font(const BakedFont& data);

    // Adds the font's picture to the catalog (painted from the baked picture when the atlas is
    // packed).
    void AddSpriteTo(AssetCatalog& catalog);
    // The picture's place in the atlas; null until AddSpriteTo.
    const Sprite* AtlasSprite() const { return sprite_; }

    // The glyph for a code point; characters the font was not baked with show as '?'.
    const BakedGlyph& Glyph(uint32_t codepoint) const {
        if (codepoint < ascii_.size()) {
            int16_t index = ascii_[codepoint];
            return index >= 0 ? data_.glyphs[index] : *fallback_;
        }
        return OtherGlyph(codepoint);
    }
    const BakedFont& Data() const { return data_; }
    float LineHeight() const { return data_.ascent - data_.descent + data_.lineGap; }
    // Maps glyphs' pixel rectangles into atlas texture coordinates (u0, v0, width, height);
    // found once for a text, then used for each of its glyphs.
    struct AtlasMapping {
        float u0 = 0, v0 = 0, du = 0, dv = 0;
        std::array<float, 4> operator()(const BakedGlyph& g) const {
            return {u0 + g.x * du, v0 + g.y * dv, g.width * du, g.height * dv};
        }
    };
    AtlasMapping GlyphsInAtlas() const;

  private:
    const BakedGlyph& OtherGlyph(uint32_t codepoint) const;

    const BakedFont& data_;
    std::array<int16_t, 128> ascii_{};
    const BakedGlyph* fallback_ = nullptr;
    const Sprite* sprite_ = nullptr;
};

// Reads one UTF-8 sequence at `at` and moves past it; malformed bytes read as U+FFFD. Plain
// ASCII, nearly all of the game's text, is read here; longer sequences out of line.
uint32_t NextMultibyteCodepoint(std::string_view text, size_t& at);
inline uint32_t NextCodepoint(std::string_view text, size_t& at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    return NextMultibyteCodepoint(text, at);
}

}  // namespace korvana
