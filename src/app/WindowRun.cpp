#include "app/WindowRun.hpp"

#include <malloc.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>

#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ProfileStore.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/ScriptDriver.hpp"
#include "platform/LeaderboardClient.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/native/Window.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"

namespace korvana {

namespace {

// The game as the window runs it.
class WindowedGame : public WindowGame {
  public:
    WindowedGame(SceneEnvironment env, ScreenInfo screen, RecordingLog& log)
        : game_(env, screen), driver_(game_, log, calls_, 1.0f / 60, std::cout) {}

    Game& Get() { return game_; }

    // Every run is recorded as it is played; at the end of each, the session's replay so
    // far (its last run the one just ended) is written to `path` and, with a leaderboard
    // server, goes there as the proof of the run's distance.
    void Record(const std::string& sceneText, uint32_t seed, const ProfileSnapshot& profile,
                std::filesystem::path path, LeaderboardClient* leaderboard) {
        recorder_.emplace(game_.GetScene(), SceneBuildId(sceneText), seed, profile);
        recorder_->onRunEnded = [this, path = std::move(path), leaderboard] {
            std::string replay = ReplayToJson(recorder_->Current()).dump();
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << replay << '\n';
            if (!out.flush())
                std::fprintf(stderr, "korvana: cannot write the replay %s\n", path.c_str());
            if (leaderboard)
                leaderboard->SubmitRun(std::move(replay));
        };
    }
    Scene& GetScene() override { return game_.GetScene(); }

    // Focus lost in the middle of a run: the pause button would hold it, and it is not held.
    bool MayPauseOnFocusLoss() override { return PauseWouldHoldARun(GetScene()); }

    // Commands from a script file run between the window's frames.
    void Drive(std::istream& script) {
        driver_.RunBetweenFrames(script);
        driving_ = true;
    }
    void BeforeFrame() override {
        if (!refusal_.empty())
            return KeepRefusing();
        if (driving_)
            driving_ = driver_.Tick();
    }
    void SaveBeforeLeaving() override { game_.SaveProfile(); }

    // The game does not start: the window says why, and closes once the player has read it.
    void Refuse(std::string message) { refusal_ = std::move(message); }

  private:
    void KeepRefusing() {
        Scene& scene = GetScene();
        if (!refused_) {
            scene.GetServices().alert.Alert("Profile in use", refusal_);
            refused_ = true;
            return;
        }
        const GameObject* alert = scene.Find("StandIns/Alert");
        if (!alert || !alert->ActiveSelf())
            scene.application.quitRequested = true;
    }

    Game game_;
    ServiceCallLog calls_;  // the window's services are stand-ins that record nothing
    ScriptDriver driver_;
    bool driving_ = false;
    std::optional<ReplayRecorder> recorder_;
    std::string refusal_;
    bool refused_ = false;
};

}  // namespace

int RunWindow(const CommandLine& options) {
    // Each big block freed raises glibc's bar for giving big blocks mappings of their own, so
    // the window's passing buffers (the atlas picture, the sound's working buffers, a
    // screenshot, the drivers' own) came to stay in the heap after use: 10 to 20 MB, more or
    // less from run to run. With the bar fixed they go back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    RecordingLog log(/*echo=*/true);
    std::unique_ptr<PreferencesStore> store;
    std::string inUse;
    try {
        store = OpenProfileStore(options, log);
    } catch (const ProfileInUse& e) {
        // The scene behind the message plays nothing (the message closes the window), so it
        // has nothing to say about progress either.
        inUse = e.what();
        log.Write(inUse);
        store = std::make_unique<MemoryPreferencesStore>();
    }
    ProfileSnapshot profile(*store);
    const std::filesystem::path savePath = SavePath(options);
    std::unique_ptr<std::ifstream> script;
    if (!options.script.empty()) {
        script = std::make_unique<std::ifstream>();
        if (!OpenScriptFile(options.script, *script))
            return 2;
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
    const std::filesystem::path replayPath = options.record.empty()
                                                 ? window.dataFolder / "last-run.replay.json"
                                                 : std::filesystem::path(options.record);

    const std::string scene = options.scene.empty() ? DefaultScenePath() : options.scene;
    // Read and parsed while the window opens; a bad scene file is told when the game starts.
    struct SceneFile {
        std::string text;
        Json document;
    };
    std::future<SceneFile> sceneFile = std::async(std::launch::async, [&scene] {
        SceneFile file{ReadSceneText(scene), {}};
        file.document = ParseSceneText(file.text, scene);
        return file;
    });
    auto start = [&](const WindowDevices& devices) -> std::unique_ptr<WindowGame> {
        SceneEnvironment env{GameAssets(),     log,     devices.audio,
                             devices.services, profile, options.seed};
        auto game = std::make_unique<WindowedGame>(env, devices.screen, log);
        try {
            const SceneFile file = sceneFile.get();
            game->Get().LoadDocument(file.document, scene);
            game->Record(file.text, options.seed, profile, replayPath, devices.leaderboard);
        } catch (const SceneError& e) {
            log.Write(e.what());
            return nullptr;
        }
        if (!inUse.empty()) {
            inUse[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(inUse[0])));
            game->Refuse(inUse + ".");
        } else if (script) {
            game->Drive(*script);
        }
        return game;
    };
    WindowApp app{GameAssets(), log, start, GameShortcutTargets()};
    return RunDesktopWindow(window, app);
}

}  // namespace korvana
