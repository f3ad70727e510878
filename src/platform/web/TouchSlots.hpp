// Browser touch identifiers are arbitrary numbers (some phones count up for ever), while the
// game's pointers are small indices. Each finger on the glass holds one pointer from touch
// start to touch end; pointer 0 stays the mouse's, as on the desktop.
#pragma once

#include <array>
#include <optional>

namespace korvana {

class TouchSlots {
  public:
    static constexpr int kFirstPointer = 1;
    // The scene's input follows ten pointers; the mouse has one of them.
    static constexpr int kPointers = 9;

    // The pointer for a finger that touched down; -1 when every pointer is held. A finger
    // already down (its end was lost) keeps its pointer.
    int Begin(long touch) {
        if (int held = Find(touch); held >= 0)
            return held;
        for (int i = 0; i < kPointers; ++i) {
            if (!touches_[static_cast<size_t>(i)]) {
                touches_[static_cast<size_t>(i)] = touch;
                return kFirstPointer + i;
            }
        }
        return -1;
    }
    // The pointer the finger held, now free; -1 for a finger that holds none.
    int End(long touch) {
        int held = Find(touch);
        if (held >= 0)
            touches_[static_cast<size_t>(held - kFirstPointer)].reset();
        return held;
    }

  private:
    int Find(long touch) const {
        for (int i = 0; i < kPointers; ++i) {
            if (touches_[static_cast<size_t>(i)] == touch)
                return kFirstPointer + i;
        }
        return -1;
    }

    std::array<std::optional<long>, kPointers> touches_{};
};

}  // namespace korvana
