/*
 * Squashes one axis of the object's scale by a cosine whose phase Animate advances. Each frame
 * starts again from the scale saved in Awake, so the squash does not build up, and Stop puts that
 * scale back.
 */
#include "platform/ClipPlayer.hpp"

#include <cmath>

#include "platform/Trigonometry.hpp"

namespace korvana {

void ClipPlayer::Awake() {
    restScale_ = gameObject().transform().localScale;
    if (!autoplay_.empty())
        Play(autoplay_);
}

void ClipPlayer::Play(std::string_view clip) {
    // An unknown name leaves the current clip playing. The phase is not reset here.
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == clip) {
            playing_ = static_cast<int>(i);
            return;
        }
    }
}

void ClipPlayer::Stop(std::string_view clip) {
    if (playing_ >= 0 && clips_[playing_].name == clip) {
        playing_ = -1;
        gameObject().transform().localScale = restScale_;
    }
}

bool ClipPlayer::IsPlaying(std::string_view clip) const {
    return playing_ >= 0 && clips_[playing_].name == clip;
}

void ClipPlayer::Animate(float dt) {
    if (playing_ < 0)
        return;
    const SpinClip& c = clips_[playing_];
    // The factor falls from 1 at phase 0 to 0.15 at a quarter turn.
    phase_ = std::fmod(phase_ + dt * c.turnsPerSecond, 1.0f);
    // A blade seen side-on: its apparent length follows the cosine of its turn.
    float squash = 0.15f + 0.85f * std::fabs(Cos(phase_ * 6.2831853f));
    Vec3 s = restScale_;
    (c.axis == "x" ? s.x : s.y) *= squash;
    gameObject().transform().localScale = s;
}

}  // namespace korvana
