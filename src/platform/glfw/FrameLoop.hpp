// One frame of the game in a window. The desktop calls it in a loop; the browser build hands
// the same function to the page's animation frame. In order:
//   1. window events (pointer, keys, focus), queued into the scene's input by WindowInput;
//   2. the frame's time: the time since the last frame, clamped after a stall so that a pause
//      in the program never becomes a leap in the game;
//   3. the screen size, in framebuffer pixels, goes to the scene;
//   4. the scene's step (Scene.hpp lists what happens inside it);
//   5. the frame is drawn;
//   6. the scene's end of frame: a screenshot taken there sees the frame just drawn;
//   7. the swap.
#pragma once

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/glfw/GameWindow.hpp"
#include "platform/native/Window.hpp"

namespace korvana {

class FrameLoop {
  public:
    static constexpr double kFirstDelta = 1.0 / 60;
    static constexpr double kLongestDelta = 1.0 / 20;

    FrameLoop(GameWindow& window, Scene& scene, Renderer& renderer, const WindowOptions& options,
              Log& log);

    // Runs one frame; false once the window is closing or the game has quit.
    bool Frame();
    int ExitCode() const { return exitCode_; }

  private:
    void TakeTestScreenshot(int width, int height);

    GameWindow& window_;
    Scene& scene_;
    Renderer& renderer_;
    const WindowOptions& options_;
    Log& log_;
    double lastTime_ = -1;
    double gameTime_ = 0;
    int exitCode_ = 0;
};

}  // namespace korvana
