// What a keyboard and a window add to a touch game, said in the game's own terms: the space bar
// holds the input area as a finger would, Escape presses the pause button, and a window that
// loses focus pauses the run when a pause is possible. While a stand-in panel is up none of it
// reaches the game. The desktop window and the page both use it; the game names the targets.
#pragma once

#include <functional>
#include <string>

#include "platform/Scene.hpp"

namespace korvana {

class Button;

// How a game's scene marks what the shortcuts reach: the input area is the first object with
// an Image and a script of type `inputAreaScript`; the pause button is bound to `pauseHandler`
// ("Type.Method").
struct ShortcutTargets {
    std::string inputAreaScript;
    std::string pauseHandler;
};

class SceneShortcuts {
  public:
    // `panelOpen`: whether a stand-in panel covers the game; `mayPause`: whether a run is on
    // that a pause would hold.
    SceneShortcuts(Scene& scene, ShortcutTargets targets, std::function<bool()> panelOpen,
                   std::function<bool()> mayPause);

    void HoldInputArea(bool held);
    void PressPause();
    // Losing focus and being minimised usually come together: one pause for both, until the
    // window has focus again.
    void FocusLost();
    void FocusGained() { pausedForFocus_ = false; }

    // The first Image on an object carrying the input-area script, or null.
    GameObject* FindInputArea() const;
    // The first usable button bound to the pause handler, or null.
    Button* FindPauseButton() const;

  private:
    Scene& scene_;
    ShortcutTargets targets_;
    std::function<bool()> panelOpen_;
    std::function<bool()> mayPause_;
    GameObject* inputArea_;
    bool held_ = false;
    bool pausedForFocus_ = false;
};

}  // namespace korvana
