// What every headless test scene runs on: a recording log, audio and services, and a profile
// store in memory. The engine's fixture, the game's TestGame and the steady-frame test all
// build their scenes on one of these.
#pragma once

#include <cstdint>

#include "platform/Assets.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/Scene.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace korvana::testing {

struct TestEnvironment {
    // Without the audio's history, playing a sound allocates nothing (for steady frames).
    explicit TestEnvironment(bool keepAudioHistory = true) : audio(keepAudioHistory) {}

    SceneEnvironment For(AssetCatalog& assets, uint32_t seed) {
        return SceneEnvironment{assets, log, audio, services.services, store, seed};
    }

    RecordingLog log;
    RecordingAudio audio;
    RecordingServices services;
    MemoryPreferencesStore store;
};

}  // namespace korvana::testing
