// The game in a desktop window. The application's main hands over how to make its game; the
// window supplies the devices (screen, sound, the stand-in services), loads nothing itself,
// and runs frames until the window is closed or the game asks to quit.
//
//   WindowApp app{GameAssets(), log, [&](const WindowDevices& devices) { ... }};
//   return RunWindow(options, app);
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Assets.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Services.hpp"

namespace korvana {

class LeaderboardClient;

struct WindowOptions {
    std::string title = "Korvana the Tidewarden";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // For tests: after this many seconds of game time, write the frame to `screenshotPath` as
    // PNG and close (the exit code says whether the file was written). Negative: never.
    double screenshotAfter = -1;
    std::string screenshotPath;
    // Where screenshots go when the pictures folder cannot be used (the save file's folder).
    std::filesystem::path dataFolder = ".";
    // A leaderboard server (korvana-server) to send runs to and show the board of; empty keeps
    // the local leaderboard only. Runs go under `player`.
    std::string leaderboardUrl;
    std::string player;
};

// What the application runs in the window.
class WindowGame {
  public:
    virtual ~WindowGame() = default;
    virtual Scene& GetScene() = 0;
    // Asked when the window loses focus or is minimised: would pressing pause hold a run now?
    virtual bool MayPauseOnFocusLoss() { return false; }
    // Called before each frame (a script driving the window runs its commands here).
    virtual void BeforeFrame() {}
    // The player may be gone: the window is closing (closed, quit, a quit signal) or the page
    // is hidden or left. The game keeps what it has here.
    virtual void SaveBeforeLeaving() {}
};

// What the window has made for the game to run on.
struct WindowDevices {
    AudioOutput& audio;
    Services& services;
    ScreenInfo screen;  // the framebuffer's size at start
    // Where finished runs go (SubmitRun), with a leaderboard server; null without one.
    LeaderboardClient* leaderboard = nullptr;
};

struct WindowApp {
    AssetCatalog& assets;
    Log& log;
    // Makes and loads the game on the window's devices; null (having logged why) gives up.
    std::function<std::unique_ptr<WindowGame>(const WindowDevices& devices)> start;
};

// 0 when the window was closed or the game quit (or the test screenshot was written), 1 when
// the window, the renderer or the game could not start, 128 + the signal after a quit signal.
int RunWindow(const WindowOptions& options, WindowApp& app);

}  // namespace korvana
