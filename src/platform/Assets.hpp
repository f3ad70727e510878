// The catalog of sprites and sound clips. Art and sound are made by code: each sprite
// registers a paint function and each clip a synthesis function. A backend that draws
// paints every sprite once at start-up and packs them into one atlas; a backend that plays
// sound synthesises the clips. The headless backend does neither: it only needs names and
// sizes, so tests and the bot start instantly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"
#include "platform/PixelImage.hpp"

namespace korvana {

using PaintFunction = std::function<void(PixelImage&)>;

struct Sprite {
    std::string name;
    int width = 0;             // pixels
    int height = 0;            // pixels
    float pixelsPerUnit = 64;  // world size = pixels / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom left
    int border = 0;            // nine-slice border in pixels for stretched interface panels
    bool repeat = false;       // tiled backgrounds: painted so that left and right edges meet
    bool opaque = false;       // every painted pixel fully opaque (known once the atlas is packed)
    // Atlas rectangle in texture coordinates, filled by PackAtlas (u0,v0 top left).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    PaintFunction paint;

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

// A clip's mono 16-bit samples made a piece at a time, so that a page can spread the work over
// its frames.
class SynthPieces {
  public:
    virtual ~SynthPieces() = default;
    // Makes the next piece; true once `samples` holds the clip.
    virtual bool MakeNext(std::vector<int16_t>& samples) = 0;
};
// Starts making a clip's samples at the given rate; none when it cannot make them there.
using SynthFunction = std::function<std::unique_ptr<SynthPieces>(int sampleRate)>;

struct AudioClip {
    std::string name;
    float seconds = 0;  // nominal length, known without synthesis
    SynthFunction synth;
    std::vector<int16_t> samples;  // filled by SynthesizeAll
    int sampleRate = 0;
};

struct SpriteOptions {
    float pixelsPerUnit = 64;
    Vec2 pivot{0.5f, 0.5f};
    int border = 0;
    bool repeat = false;
};

// Where a sprite goes in the atlas: its top left pixel.
struct AtlasPlace {
    Sprite* sprite = nullptr;
    int x = 0, y = 0;
};

class AssetCatalog {
  public:
    Sprite& AddSprite(std::string_view name, int width, int height, PaintFunction paint,
                      SpriteOptions options = {});
    AudioClip& AddClip(std::string_view name, float seconds, SynthFunction synth);

    const Sprite* FindSprite(std::string_view name) const;
    const AudioClip* FindClip(std::string_view name) const;
    const std::vector<std::unique_ptr<Sprite>>& Sprites() const { return sprites_; }
    const std::vector<std::unique_ptr<AudioClip>>& Clips() const { return clips_; }

    // Paints every sprite and packs them into one square atlas; returns the atlas picture
    // and fills each sprite's texture rectangle. Sprites keep a one-pixel padding. Paint
    // functions may run on `threads` threads at once (each paints only its own picture).
    PixelImage PackAtlas(int atlasSize, int threads = 1);
    // The same in steps, for a caller that paints a few sprites at a time between frames:
    // PlaceSprites fills every sprite's texture rectangle and says where each goes (largest
    // first; a sprite that does not fit gets an empty rectangle and no place), then
    // PaintPlaced paints one of them, with its rim, into an atlas picture at least as tall as
    // its place needs; as a draft (`draftStep` above 1) the top left pixel of each block is the
    // one the sprite painted whole has too, and the others are blended between those. False
    // when it came as a draft, true when painted whole (as a painter that cannot draft paints).
    std::vector<AtlasPlace> PlaceSprites(int atlasSize);
    static bool PaintPlaced(const AtlasPlace& place, PixelImage& atlas, int draftStep = 1);
    void SynthesizeAll(int sampleRate);
    // The two halves of SynthesizeAll for one clip: making its samples from its synthesis
    // function touches nothing else (so another thread may do it), keeping them fills the clip.
    static void Synthesize(const SynthFunction& synth, int sampleRate,
                           std::vector<int16_t>& samples);
    // Synthesize's pieces, for a caller that makes a few between frames; a clip that has no
    // synthesis function, or whose function gives no pieces, is made silent in one.
    static std::unique_ptr<SynthPieces> StartSynthesis(const SynthFunction& synth, int sampleRate);
    static void Keep(AudioClip& clip, int sampleRate, std::vector<int16_t> samples);

  private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace korvana
