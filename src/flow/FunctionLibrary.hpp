// Small timed routines that other scripts start on an owner of their choosing:
//   scene().Routines().Start(this, FunctionLibrary::MoveElementBy(go, {0.4f, 0.2f}, 0.5f));
// The interpolating ones write absolute values on the line from a start read at their first
// step to a fixed end, reach the end exactly, and finish one frame later. None of them looks
// at the game's pause; none checks its arguments (the callers pass positive times).
#pragma once

#include <functional>

#include "platform/Engine.hpp"

namespace korvana {

class FunctionLibrary {
  public:
    // The calls CallWithDelay makes later: with no argument, or with one whole number.
    using myDelegate = std::function<void()>;
    using myDelegateInt = std::function<void(int)>;

    static Routine MoveElementBy(GameObject* element, Vec2 ammount, float time);
    static Routine ScaleTo(GameObject* element, Vec2 endScale, float time);
    static Routine ChangeEnabledState(GameObject* go, bool state, float time);
    static Routine CallWithDelay(myDelegate del, float delay);
    static Routine CallWithDelay(myDelegateInt del, int num, float delay);
    static Routine FadeScreen(SpriteRenderer* overlay, float time, float to);
};

}  // namespace korvana
