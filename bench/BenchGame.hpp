// The shipped scene played headless, as the benchmarks play it: a run in full swing with the
// pointer going down and up every 0.4 s and the submarine made unbreakable, so the run goes
// on for as long as a benchmark wants.
#pragma once

#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "flow/InputManager.hpp"
#include "missions/MissionManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana::bench {

struct Headless {
    RecordingLog log;
    RecordingAudio audio{false};
    RecordingServices services;
    MemoryPreferencesStore store;
    Game game{SceneEnvironment{GameAssets(), log, audio, services.services, store, 9}};
};

class PlayedRun {
  public:
    // Loads the scene, starts a run and plays `seconds` of it.
    explicit PlayedRun(int seconds) {
        h_.game.Load(DefaultScenePath());
        auto* missions = h_.game.GetScene().FindComponent<MissionManager>();
        h_.game.Profile().missionDataString = std::string(missions->missions.size(), '1');
        *h_.game.Profile().missionID = {-1, -1, -1};
        PressButton(h_.game.GetScene(), "GUIManager.PlayTrigger");
        sub_ = h_.game.GetScene().FindComponent<PlayerManager>();
        input_ = h_.game.GetScene().FindComponent<InputManager>();
        for (int i = 0; i < seconds * 60; ++i)
            Frame();
    }

    void Frame() {
        sub_->playerVulnerability = PlayerVulnerability::Disabled;
        if (++tick_ % 24 == 0) {
            if ((tick_ / 24) % 2) {
                input_->OnPointerDown();
            } else {
                input_->OnPointerUp();
            }
        }
        h_.game.Frame(1.0f / 60);
    }

    Scene& GetScene() { return h_.game.GetScene(); }

  private:
    Headless h_;
    PlayerManager* sub_ = nullptr;
    InputManager* input_ = nullptr;
    int64_t tick_ = 0;
};

}  // namespace korvana::bench
