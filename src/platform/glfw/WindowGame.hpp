// What a game and the window that runs it tell each other. The desktop window and the
// browser page both host a game through these, on the same GLFW window layer (this folder).
#pragma once

#include <filesystem>
#include <string>

#include "platform/AudioOutput.hpp"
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

}  // namespace korvana
