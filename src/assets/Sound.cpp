#include "assets/Sound.hpp"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "assets/SoundClips.hpp"

namespace korvana {

namespace {

using synth::Bus;

struct ClipRecipe {
    std::string_view name;
    float seconds;
    bool loops;
    void (*render)(Bus&);                                            // written whole,
    std::unique_ptr<sound::ClipWriter> (*inPieces)(Bus&) = nullptr;  // or a piece at a time
};

constexpr std::array kRecipes = {
    ClipRecipe{"music_theme", 32.0f, true, nullptr, sound::WriteTheme},
    ClipRecipe{"sfx_click", 0.06f, false, sound::RenderClick},
    ClipRecipe{"sfx_mission", 0.8f, false, sound::RenderMission},
    ClipRecipe{"sfx_coin", 0.1f, false, sound::RenderCoin},
    ClipRecipe{"sfx_explosion", 0.8f, false, sound::RenderExplosion},
    ClipRecipe{"sfx_pickup", 0.35f, false, sound::RenderPickup},
    ClipRecipe{"sfx_powerup", 0.5f, false, sound::RenderPowerup},
    ClipRecipe{"sfx_revive", 0.9f, false, sound::RenderRevive},
    ClipRecipe{"sfx_eagle", 0.7f, false, sound::RenderEagle},
};

// Below this the effects' sparkle has no room; above it nothing gains.
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;

// One clip being made: its recipe's pieces onto a bus, then the finish into int16 in shares.
class ClipMaking final : public SynthPieces {
  public:
    ClipMaking(const ClipRecipe& recipe, int sampleRate)
        : recipe_(recipe),
          bus_(recipe.seconds, sampleRate, recipe.loops),
          pieces_(recipe.inPieces ? recipe.inPieces(bus_) : nullptr) {
        dcBlock_.SetCutoff(20.0f, sampleRate);
    }
    // The writer holds on to the bus.
    ClipMaking(const ClipMaking&) = delete;
    ClipMaking& operator=(const ClipMaking&) = delete;

    bool MakeNext(std::vector<int16_t>& samples) override {
        if (!written_) {
            if (pieces_) {
                written_ = pieces_->WriteNext();
            } else {
                recipe_.render(bus_);
                written_ = true;
            }
            return false;
        }
        if (!filtered_) {
            // Rumble below hearing only wastes the speaker's travel, and DC would thump on start.
            auto block = [this](float x) { return dcBlock_.HighPass(x); };
            filtered_ = bus_.ApplyShare(block, done_, sound::kShareSamples);
            if (!filtered_)
                return false;
            if (!recipe_.loops)
                bus_.FadeEdges(0.002f, 0.01f);
            done_ = 0;
        }
        return bus_.WritePcmShare(samples, done_, sound::kShareSamples);
    }

  private:
    const ClipRecipe& recipe_;
    Bus bus_;
    std::unique_ptr<sound::ClipWriter> pieces_;
    synth::OnePole dcBlock_;
    bool written_ = false;
    bool filtered_ = false;
    size_t done_ = 0;
};

std::unique_ptr<SynthPieces> StartMaking(const ClipRecipe& recipe, int sampleRate) {
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        std::fprintf(stderr, "sound %s left silent: sample rate %d Hz is outside %d..%d Hz\n",
                     std::string(recipe.name).c_str(), sampleRate, kMinSampleRate, kMaxSampleRate);
        return nullptr;
    }
    return std::make_unique<ClipMaking>(recipe, sampleRate);
}

}  // namespace

void RegisterSounds(AssetCatalog& catalog) {
    for (const ClipRecipe& recipe : kRecipes) {
        // The recipes last as long as the program, and so do clips being made from them.
        catalog.AddClip(recipe.name, recipe.seconds,
                        [&recipe](int sampleRate) { return StartMaking(recipe, sampleRate); });
    }
}

}  // namespace korvana
