// Records a game as it is played, from the frame after its scene was loaded, into a Replay:
// each frame's delta time, every pointer press and release and every button click the game's
// own objects take (the stand-ins' panels are the backend's, not the game's), screen changes,
// and the rewarded ad's outcomes. Recording costs no allocation in a steady frame until the
// room made at the start (ten minutes of frames) is used up.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ProfileSnapshot.hpp"
#include "app/Replay.hpp"

namespace korvana {

class GUIManager;

class ReplayRecorder : public InputObserver {
  public:
    // Begins with `scene` just loaded, before its first frame and before a backend adds its
    // own objects to it.
    ReplayRecorder(Scene& scene, std::string build, uint32_t seed, const ProfileSnapshot& profile);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The run so far.
    Replay Current() const;
    int Frames() const { return static_cast<int>(deltaTimes_.size()); }
    // Called at the end of the frame in which a run's finish menu comes up.
    std::function<void()> onRunEnded;

    void FrameStarted(float dt) override;
    void FrameEnded() override;
    void PointerDelivered(bool down, const GameObject& target) override;
    void ButtonClicked(const Button& button) override;

  private:
    struct Recorded {
        int frame;
        ReplayInputKind kind;
        bool betweenFrames;
        const GameObject* target;  // pointer and click
        size_t adName;             // ads: index into adNames_
        ScreenInfo screen;         // screen changes
    };
    bool OfTheGame(const GameObject& object) const;
    void Add(ReplayInputKind kind, const GameObject* target, size_t adName = 0);
    void AdOutcome(ReplayInputKind kind, const std::string& network, const std::string& placement);

    Scene& scene_;
    std::string build_;
    uint32_t seed_;
    const ProfileSnapshot& profile_;
    ScreenInfo startScreen_;
    ScreenInfo screen_;
    std::vector<const GameObject*> gameRoots_;
    const GUIManager* gui_;
    std::vector<float> deltaTimes_;
    std::vector<Recorded> inputs_;
    std::vector<std::pair<std::string, std::string>> adNames_;  // (network, placement)
    bool inFrame_ = false;
    bool finishShown_ = false;
};

}  // namespace korvana
