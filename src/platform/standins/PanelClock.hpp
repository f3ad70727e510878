// Gives a stand-in panel its sense of time: while the panel is shown, `tick` is called every
// frame with the seconds of game time since it was shown.
#pragma once

#include <functional>

#include "platform/Component.hpp"
#include "platform/Scene.hpp"

namespace korvana {

class PanelClock : public ComponentOf<PanelClock> {
  public:
    static constexpr const char* kTypeName = "PanelClock";

    std::function<void(double shownFor)> tick;

    void OnEnable() override { shownAt_ = scene().Time().time; }
    void Update() override {
        if (tick)
            tick(scene().Time().time - shownAt_);
    }

  private:
    double shownAt_ = 0;
};

}  // namespace korvana
