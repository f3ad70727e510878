#include "platform/gl/Font.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gl/PngFilter.hpp"

namespace korvana {

namespace {

// The distance picture from its PNG-filtered rows, each undone against the row above.
bool Unfilter(const BakedFont& data, PixelImage& out) {
    const size_t width = static_cast<size_t>(data.width);
    const size_t height = static_cast<size_t>(data.height);
    if (data.width != out.width || data.height != out.height ||
        data.rowsSize != (width + 1) * height)
        return false;
    // Read through plain pointers: on the page, built for size, every vector access is a call,
    // and this runs for every pixel of the picture before the first frame.
    std::vector<uint8_t> rows(2 * width, 0);
    uint8_t* above = rows.data();
    uint8_t* row = above + width;
    uint8_t* px = out.rgba.data();
    for (size_t y = 0; y < height; ++y) {
        const unsigned char* in = data.rows + y * (width + 1);
        const int filter = in[0] ^ kRowByteFlip;
        if (filter < 0 || filter >= kPngFilterKinds)
            return false;
        for (size_t x = 0; x < width; ++x) {
            const int left = x > 0 ? row[x - 1] : 0;
            const int up = above[x];
            const int upLeft = x > 0 ? above[x - 1] : 0;
            const int predicted = PngPredicted(filter, left, up, upLeft);
            row[x] = static_cast<uint8_t>((in[1 + x] ^ kRowByteFlip) + predicted);
        }
        // The baked picture holds the distance alone; glyphs are white with it in alpha.
        for (size_t x = 0; x < width; ++x, px += 4) {
            px[0] = px[1] = px[2] = 255;
            px[3] = row[x];
        }
        std::swap(above, row);
    }
    return true;
}

}  // namespace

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
        // Read whole even for a draft: there is no quicker way to read part of it.
        out.draftStep = 1;
        // The picture was made by our own build; a mismatch leaves the sprite blank.
        if (!Unfilter(*data, out))
            std::fill(out.rgba.begin(), out.rgba.end(), uint8_t{0});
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
