// A clip animation player: named looping clips that wobble the object's scale, so that a
// propeller seen side-on seems to spin. Play of a clip already playing keeps it playing.
#pragma once

#include <string>
#include <vector>

#include "platform/Fields.hpp"

namespace korvana {

struct SpinClip {
    std::string name;
    float turnsPerSecond = 4;
    // "y" squashes the height (a propeller seen from the side), "x" the width (a rotor).
    std::string axis = "y";

    void DeclareFields(FieldVisitor& f) {
        f("name", name);
        f("turnsPerSecond", turnsPerSecond);
        f("axis", axis);
    }
};

class ClipPlayer final : public ComponentOf<ClipPlayer> {
  public:
    static constexpr const char* kTypeName = "ClipPlayer";

    void Play(std::string_view clip);
    void Stop(std::string_view clip);
    bool IsPlaying(std::string_view clip) const;

    void DeclareFields(FieldVisitor& f) override {
        f("clips", clips_);
        f("autoplay", autoplay_);
    }
    void Awake() override;
    void Animate(float dt) override;

  private:
    std::vector<SpinClip> clips_;
    std::string autoplay_;  // a clip to start with, if any
    int playing_ = -1;
    float phase_ = 0;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace korvana
