/*
 * Advances the scene by measured time, draws it, and turns a quit request from the game or a test
 * screenshot into a closing window. The caller repeats the frame until it returns false and can
 * then read the exit code.
 */
#include "platform/glfw/FrameLoop.hpp"

#include "platform/glfw/Glfw.hpp"

#include <algorithm>

#include "platform/gl/PngFile.hpp"

namespace korvana {

FrameLoop::FrameLoop(GameWindow& window, Scene& scene, Renderer& renderer,
                     const WindowOptions& options, Log& log)
    : window_(window), scene_(scene), renderer_(renderer), options_(options), log_(log) {}

bool FrameLoop::Frame() {
    glfwPollEvents();
    if (window_.ShouldClose())
        return false;

    double now = glfwGetTime();
    // A negative last time marks the first frame, which has nothing to measure from. Later, a
    // stall of two seconds counts as 0.05.
    double delta = lastTime_ < 0 ? kFirstDelta : std::clamp(now - lastTime_, 0.0, kLongestDelta);
    lastTime_ = now;

    int width = 0, height = 0;
    window_.FramebufferSize(width, height);
    // A minimised window has no size; the screen keeps its last one.
    if (width > 0 && height > 0)
        scene_.screen = {width, height};

    scene_.Step(static_cast<float>(delta));
    // Adds up the clamped steps, so the screenshot's moment is counted in game time.
    gameTime_ += delta;
    renderer_.Draw(scene_, scene_.screen.width, scene_.screen.height);
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (options_.screenshotAfter >= 0 && gameTime_ >= options_.screenshotAfter)
        TakeTestScreenshot(scene_.screen.width, scene_.screen.height);
    scene_.EndFrame();
    window_.SwapBuffers();

    if (scene_.application.quitRequested)
        window_.RequestClose();
    return !window_.ShouldClose();
}

void FrameLoop::TakeTestScreenshot(int width, int height) {
    bool written = WriteFramebufferPng(options_.screenshotPath, width, height);
    log_.Write(written ? "window: screenshot written to " + options_.screenshotPath
                       : "window: cannot write the screenshot " + options_.screenshotPath);
    // The window closes either way; the exit code tells a script whether the picture was written.
    exitCode_ = written ? 0 : 1;
    window_.RequestClose();
}

}  // namespace korvana
