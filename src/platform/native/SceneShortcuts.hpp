// What a keyboard and a window add to a touch game, said in the game's own terms: the space bar
// holds the input area as a finger would, Escape presses the pause button, and a window that
// loses focus pauses the run when a pause is possible. While a stand-in panel is up none of it
// reaches the game. No GLFW in here, so the web build can use it too.
#pragma once

#include <functional>

#include "platform/Scene.hpp"

namespace korvana {

class Button;

class SceneShortcuts {
  public:
    // The scene marks its input area with the script that relays touches to the submarine, and
    // binds its pause button to the interface's pause handler.
    static constexpr const char* kInputAreaScript = "InputManager";
    static constexpr const char* kPauseHandler = "GUIManager.PauseButton";

    // `panelOpen`: whether a stand-in panel covers the game; `mayPause`: whether a run is on
    // that a pause would hold.
    SceneShortcuts(Scene& scene, std::function<bool()> panelOpen, std::function<bool()> mayPause);

    void HoldInputArea(bool held);
    void PressPause();
    // Losing focus and being minimised usually come together: one pause for both, until the
    // window has focus again.
    void FocusLost();
    void FocusGained() { pausedForFocus_ = false; }

    // The first Image on an object carrying the input-area script, or null.
    static GameObject* FindInputArea(const Scene& scene);
    // The first active, usable button bound to the pause handler, or null.
    static Button* FindPauseButton(const Scene& scene);

  private:
    Scene& scene_;
    std::function<bool()> panelOpen_;
    std::function<bool()> mayPause_;
    GameObject* inputArea_;
    bool held_ = false;
    bool pausedForFocus_ = false;
};

}  // namespace korvana
