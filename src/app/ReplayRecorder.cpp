/*
 * Listens to a scene while it is played and keeps what a replay needs. The scene reports the start
 * and end of a frame, pointer events and clicks, and the ads service reports outcomes; all inputs
 * pass through Add, which stamps them with a frame number taken from the count of delta times.
 * While recording, a target is kept as a pointer and an ad as an index. Current turns both into
 * text, so it must be called while the recorded objects still exist.
 */
#include "app/ReplayRecorder.hpp"

#include <algorithm>

#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "platform/Services.hpp"
#include "platform/Ui.hpp"

namespace korvana {

namespace {

constexpr size_t kFramesReserved = 60 * 60 * 10;
constexpr size_t kInputsReserved = 8192;

}  // namespace

ReplayRecorder::ReplayRecorder(Scene& scene, std::string build, uint32_t seed,
                               const ProfileSnapshot& profile)
    : scene_(scene),
      build_(std::move(build)),
      seed_(seed),
      profile_(profile),
      startScreen_(scene.screen),
      screen_(scene.screen),
      gameRoots_(scene.Roots().begin(), scene.Roots().end()),
      gui_(scene.FindComponent<GUIManager>()) {
    deltaTimes_.reserve(kFramesReserved);
    inputs_.reserve(kInputsReserved);
    // From here on the scene and the ads service hold this recorder's address, which is why it
    // cannot be copied and why the destructor has to take it back while the scene still lives.
    scene_.Observe(this);
    AdsService& ads = scene_.GetServices().ads;
    ads.rewardedAdCompleted.Subscribe(this, [this](const std::string& n, const std::string& p) {
        AdOutcome(ReplayInputKind::AdCompleted, n, p);
    });
    ads.rewardedAdSkipped.Subscribe(this, [this](const std::string& n, const std::string& p) {
        AdOutcome(ReplayInputKind::AdSkipped, n, p);
    });
}

ReplayRecorder::~ReplayRecorder() {
    // Another observer may have taken the place since; that one is left alone.
    if (scene_.Observer() == this)
        scene_.Observe(nullptr);
    scene_.GetServices().ads.rewardedAdCompleted.Unsubscribe(this);
    scene_.GetServices().ads.rewardedAdSkipped.Unsubscribe(this);
}

// Roots are compared with those present at construction. An object the game adds later under one
// of them counts, and one under a new root does not.
bool ReplayRecorder::OfTheGame(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    return std::find(gameRoots_.begin(), gameRoots_.end(), root) != gameRoots_.end();
}

void ReplayRecorder::Add(ReplayInputKind kind, const GameObject* target, size_t adName) {
    // Inside a frame the input belongs to it; between frames, to the one about to start.
    const int frame = Frames() - (inFrame_ ? 1 : 0);
    inputs_.push_back({frame, kind, !inFrame_, target, adName, screen_});
}

void ReplayRecorder::AdOutcome(ReplayInputKind kind, const std::string& network,
                               const std::string& placement) {
    // A pair seen before is used again, so repeated ads add no new text. The index stays valid
    // when the vector grows, where a pointer would not.
    auto name = std::find(adNames_.begin(), adNames_.end(), std::pair(network, placement));
    if (name == adNames_.end())
        name = adNames_.insert(adNames_.end(), {network, placement});
    Add(kind, nullptr, static_cast<size_t>(name - adNames_.begin()));
}

void ReplayRecorder::FrameStarted(float dt) {
    // Comes before any Add of this frame, since Add subtracts one from the count while inFrame_ is
    // set.
    deltaTimes_.push_back(dt);
    inFrame_ = true;
    const ScreenInfo now = scene_.screen;
    if (now.width != screen_.width || now.height != screen_.height) {
        // Stored first, because Add copies screen_ into the record.
        screen_ = now;
        Add(ReplayInputKind::Screen, nullptr);
    }
}

void ReplayRecorder::FrameEnded() {
    inFrame_ = false;
    const bool shown =
        gui_ && gui_->finishMenuAnimator && gui_->finishMenuAnimator->GetBool("Visible");
    // Reacts to the menu's change from hidden to shown, so a menu that stays up for many frames
    // reports its run once.
    if (shown && !finishShown_ && onRunEnded)
        onRunEnded();
    finishShown_ = shown;
}

void ReplayRecorder::PointerDelivered(bool down, const GameObject& target) {
    if (OfTheGame(target))
        Add(down ? ReplayInputKind::Down : ReplayInputKind::Up, &target);
}

void ReplayRecorder::ButtonClicked(const Button& button) {
    if (OfTheGame(button.gameObject()))
        Add(ReplayInputKind::Click, &button.gameObject());
}

Replay ReplayRecorder::Current() const {
    Replay r;
    r.build = build_;
    r.seed = seed_;
    r.screen = startScreen_;
    r.profile = profile_.Found();
    r.deltaTimes = deltaTimes_;
    r.inputs.reserve(inputs_.size());
    for (const Recorded& in : inputs_) {
        ReplayInput out{in.frame, in.kind, in.betweenFrames, "", "", in.screen};
        if (in.target)
            out.target = in.target->Path();
        if (in.kind == ReplayInputKind::AdCompleted || in.kind == ReplayInputKind::AdSkipped) {
            out.network = adNames_[in.adName].first;
            out.target = adNames_[in.adName].second;
        }
        r.inputs.push_back(std::move(out));
    }
    return r;
}

}  // namespace korvana
