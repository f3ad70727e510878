#include "platform/native/Window.hpp"

#include "platform/glfw/Glfw.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "platform/ProgramFolder.hpp"
#include "platform/QuitSignals.hpp"
#include "platform/SceneShortcuts.hpp"
#include "platform/gl/PngFile.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/glfw/FrameLoop.hpp"
#include "platform/glfw/GameWindow.hpp"
#include "platform/glfw/OpenAlAudio.hpp"
#include "platform/native/ClipSynthesis.hpp"
#include "platform/native/GlfwClipboard.hpp"
#include "platform/native/ThreadedHttpRequests.hpp"
#include "platform/native/WindowAtlasPainting.hpp"
#include "platform/native/WindowInput.hpp"
#include "platform/standins/StandInServices.hpp"

namespace korvana {

namespace {

constexpr int kFrameRateCap = 60;

// Vsync paces the loop where the display has it; this cap paces it where it does not (a
// virtual display, a driver that ignores the swap interval). A slower target the game sets
// (Application::targetFrameRate) is honoured as well.
class FramePacer {
  public:
    void Wait(int targetFrameRate) {
        int rate = targetFrameRate > 0 ? std::min(targetFrameRate, kFrameRateCap) : kFrameRateCap;
        auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        auto now = Clock::now();
        // After a stall the schedule starts again from now rather than catching up.
        next_ = std::max(next_ + period, now);
        std::this_thread::sleep_until(next_);
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point next_ = Clock::now();
};

}  // namespace

int RunDesktopWindow(const WindowOptions& options, WindowApp& app) {
    // The art is read from its cache (or painted) and the sound device is looked for while the
    // window opens, each on a thread of its own (OpenAL's device belongs to no thread). Each
    // has its own log, as the game's is not shared between threads; the window's waits too,
    // as stderr is quiet while the device is looked for.
    RecordingLog atlasLog, audioLog, windowLog;
    std::future<PackedAtlas> atlas = std::async(std::launch::async, [&app, &atlasLog] {
        return PackAtlas(app.assets, atlasLog, WindowAtlasPainting());
    });
    auto openSound = [&app, &audioLog] {
        return std::make_unique<OpenAlAudio>(app.assets, audioLog, OpenAlAudio::Synthesis::Later);
    };
    std::future<std::unique_ptr<OpenAlAudio>> opening = std::async(std::launch::async, openSound);
    std::unique_ptr<GameWindow> window = GameWindow::Open(
        options.title, options.width, options.height, options.fullscreen, windowLog);
    PackedAtlas packed = atlas.get();
    std::unique_ptr<OpenAlAudio> sound = opening.get();
    for (const RecordingLog* part : {&windowLog, &atlasLog}) {
        for (const std::string& line : part->Lines())
            app.log.Write(line);
    }
    if (!window)
        return 1;
    Renderer renderer(app.assets, app.log, std::move(packed));
    if (!renderer.Ready())
        return 1;
    for (const std::string& line : audioLog.Lines())
        app.log.Write(line);
    OpenAlAudio& audio = *sound;
    std::optional<ClipSynthesis> clips;
    if (audio.HasDevice())
        clips.emplace(app.assets, OpenAlAudio::kSampleRate);
    GlfwClipboard clipboard(window->Handle());
    GameWindow* capturing = window.get();
    StandInServices standIns(
        app.log, clipboard,
        [capturing](const std::string& path) {
            int width = 0, height = 0;
            capturing->FramebufferSize(width, height);
            return WriteFramebufferPng(path, width, height);
        },
        options.dataFolder);
    std::unique_ptr<ThreadedHttpRequests> http;
    if (!options.leaderboardUrl.empty()) {
        std::error_code unknown;  // then the client says it has no folder
        http = std::make_unique<ThreadedHttpRequests>(ProgramFolder(unknown), app.log);
        standIns.UseServer(*http, options.leaderboardUrl, options.player);
    }

    WindowDevices devices{
        audio, standIns.services, {}, standIns.server ? &*standIns.server : nullptr};
    window->FramebufferSize(devices.screen.width, devices.screen.height);
    std::unique_ptr<WindowGame> game = app.start(devices);
    if (!game)
        return 1;
    Scene& scene = game->GetScene();
    scene.GetInput().mouseFirst = true;
    standIns.Attach(scene);
    SceneShortcuts shortcuts(
        scene, app.shortcuts, [&standIns] { return standIns.PanelOpen(); },
        [&game] { return game->MayPauseOnFocusLoss(); });
    WindowInput input(*window, scene, shortcuts, audio);
    FrameLoop loop(*window, scene, renderer, options, app.log);
    FramePacer pacer;
    while (!QuitSignal()) {
        standIns.Update(glfwGetTime());
        game->BeforeFrame();
        if (!loop.Frame())
            break;
        if (clips)
            clips->HandOverWhenMade(audio);
        pacer.Wait(scene.application.targetFrameRate);
    }
    game->SaveBeforeLeaving();
    return QuitSignal() ? QuitSignalStatus() : loop.ExitCode();
}

}  // namespace korvana
