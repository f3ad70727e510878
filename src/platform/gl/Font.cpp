#include "platform/gl/Font.hpp"

#include <stb/stb_image.h>

#include <cstring>

namespace korvana {

Font::Font(const BakedFont& data) : data_(data) {
    ascii_.fill(-1);
    for (size_t i = 0; i < data.glyphCount; ++i) {
        uint32_t code = data.glyphs[i].codepoint;
        if (code < ascii_.size())
            ascii_[code] = static_cast<int16_t>(i);
    }
    fallback_ = ascii_['?'] >= 0 ? &data.glyphs[ascii_['?']] : &data.glyphs[0];
}

void Font::AddSpriteTo(AssetCatalog& catalog) {
    if (const Sprite* existing = catalog.FindSprite(kSpriteName)) {
        sprite_ = existing;
        return;
    }
    const BakedFont* data = &data_;
    sprite_ = &catalog.AddSprite(kSpriteName, data_.width, data_.height, [data](PixelImage& out) {
        int w = 0, h = 0, channels = 0;
        // The baked picture holds the distance alone; glyphs are white with it in alpha.
        unsigned char* distances =
            stbi_load_from_memory(data->png, static_cast<int>(data->pngSize), &w, &h, &channels, 1);
        // The picture was made by our own build; a mismatch leaves the sprite blank.
        if (distances && w == out.width && h == out.height) {
            const size_t pixels = static_cast<size_t>(w) * h;
            for (size_t i = 0; i < pixels; ++i) {
                uint8_t* px = &out.rgba[i * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = distances[i];
            }
        }
        stbi_image_free(distances);
    });
}

const BakedGlyph& Font::OtherGlyph(uint32_t codepoint) const {
    for (size_t i = 0; i < data_.glyphCount; ++i) {
        if (data_.glyphs[i].codepoint == codepoint)
            return data_.glyphs[i];
    }
    return *fallback_;
}

Font::AtlasMapping Font::GlyphsInAtlas() const {
    if (!sprite_)
        return {};  // every rectangle empty
    return {sprite_->u0, sprite_->v0, (sprite_->u1 - sprite_->u0) / data_.width,
            (sprite_->v1 - sprite_->v0) / data_.height};
}

uint32_t NextMultibyteCodepoint(std::string_view text, size_t& at) {
    constexpr uint32_t kReplacement = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at++);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return kReplacement;
    uint32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80)
            return kReplacement;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

}  // namespace korvana
