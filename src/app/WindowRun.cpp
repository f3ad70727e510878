#include "app/WindowRun.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#ifdef KORVANA_HAS_WINDOW
#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "app/ProfileStore.hpp"
#include "app/ScriptDriver.hpp"
#include "platform/native/Window.hpp"
#endif

namespace korvana {

#ifdef KORVANA_HAS_WINDOW

namespace {

// The game as the window runs it.
class WindowedGame : public WindowGame {
  public:
    WindowedGame(SceneEnvironment env, ScreenInfo screen, RecordingLog& log)
        : game_(env, screen), driver_(game_, log, calls_, 1.0f / 60, std::cout) {}

    Game& Get() { return game_; }
    Scene& GetScene() override { return game_.GetScene(); }

    // Focus lost in the middle of a run: the pause button would hold it, and it is not held.
    bool MayPauseOnFocusLoss() override { return PauseWouldHoldARun(GetScene()); }

    // Commands from a script file run between the window's frames.
    void Drive(std::istream& script) {
        driver_.RunBetweenFrames(script);
        driving_ = true;
    }
    void BeforeFrame() override {
        if (driving_)
            driving_ = driver_.Tick();
    }

  private:
    Game game_;
    ServiceCallLog calls_;  // the window's services are stand-ins that record nothing
    ScriptDriver driver_;
    bool driving_ = false;
};

}  // namespace

int RunWindow(const CommandLine& options) {
    RecordingLog log(/*echo=*/true);
    std::unique_ptr<PreferencesStore> store = OpenProfileStore(options, log);
    const std::filesystem::path savePath = SavePath(options);
    std::unique_ptr<std::ifstream> script;
    if (!options.script.empty()) {
        script = std::make_unique<std::ifstream>(options.script);
        if (!*script) {
            std::fprintf(stderr, "korvana: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.screenshotAfter = options.screenshotAfter;
    window.screenshotPath = options.screenshotPath;
    window.dataFolder = savePath.empty() ? std::filesystem::path(".") : savePath.parent_path();
    window.leaderboardUrl = options.leaderboard;
    window.player = options.player;
    if (window.player.empty()) {
        const char* login = std::getenv("USER");
        window.player = login && *login ? login : "Diver";
    }

    const std::string scene = options.scene.empty() ? DefaultScenePath() : options.scene;
    auto start = [&](const WindowDevices& devices) -> std::unique_ptr<WindowGame> {
        SceneEnvironment env{GameAssets(),     log,    devices.audio,
                             devices.services, *store, options.seed};
        auto game = std::make_unique<WindowedGame>(env, devices.screen, log);
        try {
            game->Get().Load(scene);
        } catch (const SceneError& e) {
            log.Write(e.what());
            return nullptr;
        }
        if (script)
            game->Drive(*script);
        return game;
    };
    WindowApp app{GameAssets(), log, start};
    return korvana::RunWindow(window, app);
}

#else

int RunWindow(const CommandLine&) {
    std::fputs("korvana: this build has no window; try --headless\n", stderr);
    return 1;
}

#endif

}  // namespace korvana
