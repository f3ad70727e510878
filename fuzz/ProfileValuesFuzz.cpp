// Profile values as any tampered save may hold them, read back by the game and played: the
// shop, a rewarded ad, a run with its powerups and coins, its end. Nothing may overflow or
// abort.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.hpp"
#include "app/Buttons.hpp"
#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"

namespace {

// The order matters: each key takes its bool, and perhaps its int, from the input in turn, so
// inserting or moving a key changes what every saved input means.
constexpr const char* kIntKeys[] = {
    "Coin ammount", "Best Distance", "Extra Speed",     "Shield",          "Sonic Wave", "Revive",
    "AudioEnabled", "Skin ID",       "Skin 2 Unlocked", "Skin 3 Unlocked", "Mission1",   "Mission2",
    "Mission3",     "Mission1Data",  "Mission2Data",    "Mission3Data"};

// Pressed from first to last: the purchases sit between the two shop toggles, and the powerups
// come after the button that starts the run.
constexpr const char* kButtons[] = {
    "GUIManager.ToggleShopMenu",    "GUIManager.BuySpeed",          "GUIManager.BuyShield",
    "GUIManager.BuySonicBlast",     "GUIManager.BuyRevive",         "GUIManager.ToggleShopMenu",
    "GUIManager.ToggleMissionMenu", "GUIManager.ToggleMissionMenu", "GUIManager.ChangeAudioState",
    "GUIManager.PlayTrigger",       "GUIManager.UseExtraSpeed",     "GUIManager.UseShield",
    "GUIManager.UseSonicWave"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korvana;
    FuzzedDataProvider input(data, size);
    fuzz::FuzzGame g;
    for (const char* key : kIntKeys) {
        // A false leaves the key unset, so missing values are tried as well as extreme ones.
        if (input.ConsumeBool())
            g.store.SetInt(key, input.ConsumeIntegral<int>());
    }
    if (input.ConsumeBool())
        g.store.SetString("Missions", input.ConsumeRandomLengthString(64));
    g.store.Flush();
    g.LoadShippedScene();

    Scene& scene = g.game.GetScene();
    // Raised directly, with no ad asked for first, so the reward is handled on top of whatever
    // balance was stored.
    g.services.ads.rewardedAdCompleted.Raise("fuzz", "Default");
    for (const char* handler : kButtons) {
        PressButton(scene, handler);
        g.Frames(2);
    }
    auto* run = scene.FindComponent<LevelManager>();
    auto* pointer = scene.FindComponent<InputManager>();
    // Three cycles of 15 frames down and 15 up, with a coin at frames 0, 10, up to 80: nine in
    // all.
    for (int i = 0; i < 90 && pointer; ++i) {
        i % 30 < 15 ? pointer->OnPointerDown() : pointer->OnPointerUp();
        if (run && i % 10 == 0)
            run->CoinCollected({0, 0});
        g.Frames(1);
    }
    if (run)
        run->LevelEnded();
    g.Frames(2);
    return 0;
}
