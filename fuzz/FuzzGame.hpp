// What every target makes per input: a headless game on a profile in memory, and the shipped
// scene, read and parsed once per process.
#pragma once

#include "app/Game.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace korvana::fuzz {

struct FuzzGame {
    RecordingLog log;
    RecordingAudio audio{/*keepHistory=*/false};
    RecordingServices services;
    MemoryPreferencesStore store;
    Game game{SceneEnvironment{GameAssets(), log, audio, services.services, store, 1}};

    void LoadShippedScene() {
        static const Json shipped = ReadSceneFile(DefaultScenePath());
        game.LoadDocument(shipped, DefaultScenePath());
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i)
            game.Frame(1.0f / 60);
    }
};

}  // namespace korvana::fuzz
