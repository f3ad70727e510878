#include "app/WindowRun.hpp"

#include <cstdio>
#include <cstdlib>

#ifdef KORVANA_HAS_WINDOW
#include "app/Game.hpp"
#include "interface/GUIManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/native/Window.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"
#include "powerups/PowerupManager.hpp"
#endif

namespace korvana {

#ifdef KORVANA_HAS_WINDOW

namespace {

// The game as the window runs it.
class WindowedGame : public WindowGame {
  public:
    WindowedGame(SceneEnvironment env, ScreenInfo screen) : game_(env, screen) {}
    Game& Get() { return game_; }
    Scene& GetScene() override { return game_.GetScene(); }
    // Focus lost in the middle of a run: the pause button would hold it, and it is not held.
    bool MayPauseOnFocusLoss() override {
        auto* gui = GetScene().FindComponent<GUIManager>();
        auto* powerups = GetScene().FindComponent<PowerupManager>();
        return gui && powerups && gui->InPlayMode() && powerups->CanUsePowerup();
    }

  private:
    Game game_;
};

}  // namespace

int RunWindow(const CommandLine& options) {
    RecordingLog log(/*echo=*/true);
    std::unique_ptr<PreferencesStore> store;
    std::filesystem::path savePath;
    if (options.memorySave) {
        store = std::make_unique<MemoryPreferencesStore>();
    } else {
        savePath = options.save.empty() ? SqlitePreferencesStore::DefaultSavePath(std::getenv)
                                        : std::filesystem::path(options.save);
        store = SqlitePreferencesStore::Open(savePath, log);
    }
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.screenshotAfter = options.screenshotAfter;
    window.screenshotPath = options.screenshotPath;
    window.dataFolder = savePath.empty() ? std::filesystem::path(".") : savePath.parent_path();

    std::string scene = options.scene.empty() ? DefaultScenePath() : options.scene;
    WindowApp app{GameAssets(), log,
                  [&](const WindowDevices& devices) -> std::unique_ptr<WindowGame> {
                      auto game = std::make_unique<WindowedGame>(
                          SceneEnvironment{GameAssets(), log, devices.audio, devices.services,
                                           *store, options.seed},
                          devices.screen);
                      try {
                          game->Get().Load(scene);
                      } catch (const SceneError& e) {
                          log.Write(e.what());
                          return nullptr;
                      }
                      return game;
                  }};
    return korvana::RunWindow(window, app);
}

#else

int RunWindow(const CommandLine&) {
    std::fputs("korvana: this build has no window; try --headless\n", stderr);
    return 1;
}

#endif

}  // namespace korvana
