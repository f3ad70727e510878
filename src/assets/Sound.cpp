#include "assets/Sound.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "assets/SoundClips.hpp"

namespace korvana {

namespace {

struct ClipRecipe {
    std::string_view name;
    float seconds;
    bool loops;
    void (*render)(synth::Bus&);
};

constexpr std::array kRecipes = {
    ClipRecipe{"music_theme", 32.0f, true, sound::RenderTheme},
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

void Synthesize(const ClipRecipe& recipe, std::vector<int16_t>& samples, int sampleRate) {
    samples.clear();
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        std::fprintf(stderr, "sound %s left silent: sample rate %d Hz is outside %d..%d Hz\n",
                     std::string(recipe.name).c_str(), sampleRate, kMinSampleRate, kMaxSampleRate);
        return;
    }
    synth::Bus bus(recipe.seconds, sampleRate, recipe.loops);
    recipe.render(bus);
    // Rumble below hearing only wastes the speaker's travel, and DC would thump on start.
    synth::OnePole dcBlock;
    dcBlock.SetCutoff(20.0f, sampleRate);
    bus.Apply([&dcBlock](float x) { return dcBlock.HighPass(x); });
    if (!recipe.loops)
        bus.FadeEdges(0.002f, 0.01f);
    bus.WritePcm(samples);
}

}  // namespace

void RegisterSounds(AssetCatalog& catalog) {
    for (const ClipRecipe& recipe : kRecipes) {
        catalog.AddClip(recipe.name, recipe.seconds,
                        [recipe](std::vector<int16_t>& samples, int sampleRate) {
                            Synthesize(recipe, samples, sampleRate);
                        });
    }
}

}  // namespace korvana
