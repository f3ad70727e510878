#include "platform/Assets.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace korvana {

Sprite& AssetCatalog::AddSprite(std::string_view name, int width, int height, PaintFunction paint,
                                SpriteOptions options) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixelsPerUnit = options.pixelsPerUnit;
    sprite->pivot = options.pivot;
    sprite->border = options.border;
    sprite->repeat = options.repeat;
    sprite->paint = std::move(paint);
    sprites_.push_back(std::move(sprite));
    return *sprites_.back();
}

AudioClip& AssetCatalog::AddClip(std::string_view name, float seconds, SynthFunction synth) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::string(name);
    clip->seconds = seconds;
    clip->synth = std::move(synth);
    clips_.push_back(std::move(clip));
    return *clips_.back();
}

const Sprite* AssetCatalog::FindSprite(std::string_view name) const {
    for (const auto& s : sprites_) {
        if (s->name == name)
            return s.get();
    }
    return nullptr;
}

const AudioClip* AssetCatalog::FindClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name)
            return c.get();
    }
    return nullptr;
}

namespace {

// A draft's worked-out pixels, the top left one of each block, are blended over the pixels
// between them: along the worked-out rows, then down from one such row to the next. The first
// frame shows a soft picture rather than blocks until the whole one comes. Past the last
// worked-out pixel of a row or column, that pixel is repeated. Through plain pointers and no
// helpers: on the page, built for size, every call stays a call, for every pixel.
void FillDraft(PixelImage& picture) {
    const int step = picture.draftStep, half = step / 2;
    const int width = picture.width, height = picture.height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* const rows = picture.rgba.data();
    for (int y = 0; y < height; y += step) {
        uint8_t* const row = rows + static_cast<size_t>(y) * rowBytes;
        for (int x0 = 0; x0 < width; x0 += step) {
            const uint8_t* const a = row + x0 * 4;
            const uint8_t* const b = x0 + step < width ? a + step * 4 : a;
            for (int f = 1; f < step && x0 + f < width; ++f) {
                uint8_t* const out = row + (x0 + f) * 4;
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<uint8_t>((a[k] * (step - f) + b[k] * f + half) / step);
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const int f = y % step;
        if (f == 0)
            continue;
        const int y0 = y - f;
        const uint8_t* const a = rows + static_cast<size_t>(y0) * rowBytes;
        const uint8_t* const b = y0 + step < height ? a + static_cast<size_t>(step) * rowBytes : a;
        uint8_t* const out = rows + static_cast<size_t>(y) * rowBytes;
        for (size_t i = 0; i < rowBytes; ++i)
            out[i] = static_cast<uint8_t>((a[i] * (step - f) + b[i] * f + half) / step);
    }
}

bool IsOpaque(const PixelImage& picture) {
    const uint8_t* const bytes = picture.rgba.data();
    const size_t size = picture.rgba.size();
    for (size_t i = 3; i < size; i += 4) {
        if (bytes[i] != 255)
            return false;
    }
    return size > 0;
}

}  // namespace

// Shelf packing, tallest first: simple, and good enough for a few dozen sprites. Each place
// with its rim is apart from the others, so sprites can be painted in any order, or at once,
// and the picture does not depend on it.
std::vector<AtlasPlace> AssetCatalog::PlaceSprites(int atlasSize) {
    std::vector<Sprite*> order;
    for (auto& s : sprites_)
        order.push_back(s.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Sprite* a, const Sprite* b) { return a->height > b->height; });
    // Each sprite keeps its own one-pixel rim of repeated edge pixels: two pixels apart.
    constexpr int kPad = 2;
    std::vector<AtlasPlace> places;
    int x = kPad, y = kPad, shelf = 0;
    for (Sprite* s : order) {
        if (x + s->width + kPad > atlasSize) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        if (y + s->height + kPad > atlasSize || s->width + 2 * kPad > atlasSize) {
            // Does not fit: the sprite keeps a full-atlas rectangle of nothing rather than
            // overwriting others. Raising the atlas size is the remedy.
            s->u0 = s->v0 = 0;
            s->u1 = s->v1 = 0;
            continue;
        }
        places.push_back({s, x, y});
        s->u0 = static_cast<float>(x) / atlasSize;
        s->v0 = static_cast<float>(y) / atlasSize;
        s->u1 = static_cast<float>(x + s->width) / atlasSize;
        s->v1 = static_cast<float>(y + s->height) / atlasSize;
        x += s->width + kPad;
        shelf = std::max(shelf, s->height);
    }
    std::stable_sort(places.begin(), places.end(), [](const AtlasPlace& a, const AtlasPlace& b) {
        return int64_t{a.sprite->width} * a.sprite->height >
               int64_t{b.sprite->width} * b.sprite->height;
    });
    return places;
}

// The places first; then the sprites, each straight into its own place, by `threads` threads
// taking the largest sprites first. The threads never touch the same pixel.
PixelImage AssetCatalog::PackAtlas(int atlasSize, int threads) {
    PixelImage atlas(atlasSize, atlasSize);
    const std::vector<AtlasPlace> places = PlaceSprites(atlasSize);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < places.size(); i = next++)
            PaintPlaced(places[i], atlas);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < std::min<int>(threads, static_cast<int>(places.size())); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    return atlas;
}

bool AssetCatalog::PaintPlaced(const AtlasPlace& place, PixelImage& atlas, int draftStep) {
    Sprite& s = *place.sprite;
    const int x = place.x, y = place.y;
    PixelImage picture(s.width, s.height);
    picture.draftStep = std::max(draftStep, 1);
    if (s.paint)
        s.paint(picture);
    if (picture.draftStep > 1)
        FillDraft(picture);
    s.opaque = IsOpaque(picture);
    for (int row = 0; row < s.height; ++row)
        std::memcpy(atlas.At(x, y + row), picture.At(0, row), static_cast<size_t>(s.width) * 4);
    // Repeat the edge pixels into the padding so that filtering does not bleed.
    for (int row = -1; row <= s.height; ++row) {
        int src = std::clamp(row, 0, s.height - 1);
        std::memcpy(atlas.At(x - 1, y + row), picture.At(0, src), 4);
        std::memcpy(atlas.At(x + s.width, y + row), picture.At(s.width - 1, src), 4);
        if (row == -1 || row == s.height) {
            std::memcpy(atlas.At(x, y + row), picture.At(0, src), static_cast<size_t>(s.width) * 4);
        }
    }
    return picture.draftStep == 1;
}

void AssetCatalog::SynthesizeAll(int sampleRate) {
    for (auto& clip : clips_) {
        std::vector<int16_t> samples;
        Synthesize(clip->synth, sampleRate, samples);
        Keep(*clip, sampleRate, std::move(samples));
    }
}

void AssetCatalog::Synthesize(const SynthFunction& synth, int sampleRate,
                              std::vector<int16_t>& samples) {
    const std::unique_ptr<SynthPieces> pieces = StartSynthesis(synth, sampleRate);
    while (!pieces->MakeNext(samples)) {
    }
}

namespace {

class Silence final : public SynthPieces {
  public:
    bool MakeNext(std::vector<int16_t>& samples) override {
        samples.clear();
        return true;
    }
};

}  // namespace

std::unique_ptr<SynthPieces> AssetCatalog::StartSynthesis(const SynthFunction& synth,
                                                          int sampleRate) {
    std::unique_ptr<SynthPieces> pieces = synth ? synth(sampleRate) : nullptr;
    if (pieces)
        return pieces;
    return std::make_unique<Silence>();
}

void AssetCatalog::Keep(AudioClip& clip, int sampleRate, std::vector<int16_t> samples) {
    clip.samples = std::move(samples);
    clip.sampleRate = sampleRate;
    clip.seconds = sampleRate > 0 ? static_cast<float>(clip.samples.size()) / sampleRate : 0.0f;
}

}  // namespace korvana
