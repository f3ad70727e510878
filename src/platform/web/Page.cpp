#include "platform/web/Page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>
#include "platform/glfw/Glfw.hpp"

#include "platform/SceneShortcuts.hpp"
#include "platform/gl/PngFile.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/glfw/FrameLoop.hpp"
#include "platform/glfw/GameWindow.hpp"
#include "platform/web/BrowserAudio.hpp"
#include "platform/web/FetchHttpRequests.hpp"
#include "platform/web/PageArtStore.hpp"
#include "platform/web/PageCanvas.hpp"
#include "platform/web/PageInput.hpp"
#include "platform/web/PageServices.hpp"
#include "platform/web/WebAudio.hpp"

namespace korvana {

namespace {

// Behind the loading screen nothing is drawn: the time goes to painting what the home screen
// shows, in turns long enough to waste little on the frames between and short enough that
// the browser stays responsive. Once the home screen shows, the rest is painted in short turns
// between its frames, then the sound is made in pieces in longer ones: a frame then takes two
// or three of a screen's refreshes, and the game is ready sooner than with short turns (on a
// later visit 0.8 s instead of 1.3, 4.0 s instead of 6.0 at a quarter of this machine's speed).
constexpr double kPaintBehindLoading = 0.05;
constexpr double kPaintBetweenFrames = 0.008;
constexpr double kSoundBetweenFrames = 0.024;

// Tells the page's shell that the game runs (its loading screen goes) or could not start.
// clang-format off
EM_JS(void, korvana_page_started, (int running), {
    var hook = Module[running ? "onGameRunning" : "onGameFailed"];
    if (hook)
        hook();
});
// The shell's note over the game while it is still getting ready: shown when the player
// presses too early, taken away once everything is ready.
EM_JS(void, korvana_page_getting_ready, (int tooEarly), {
    var hook = Module[tooEarly ? "onTooEarly" : "onGameReady"];
    if (hook)
        hook();
});
// The page's one session, for the leaving hook below.
struct PageSession;
PageSession* theSession = nullptr;

// A page being left (closed, navigated away, put in the back-forward cache) may get no
// visibility change first; `pagehide` comes in every case.
EM_JS(void, korvana_watch_page_leaving, (), {
    window.addEventListener("pagehide", function() { Module["_korvana_page_leaving"](); });
});
// A phone or tablet held upright, where the page shows "Turn your phone sideways" over the
// game: the same test as the page's style, so that the pause and the notice come together.
EM_JS(int, korvana_page_upright, (), {
    return matchMedia("(orientation: portrait) and (pointer: coarse)").matches ? 1 : 0;
});
// clang-format on

// A phone's browser may buzz; elsewhere there is nothing to call.
// clang-format off
EM_JS(void, korvana_vibrate, (int milliseconds), {
    if (navigator.vibrate)
        navigator.vibrate(milliseconds);
});

// A mouse for the main pointer and no touch screen: a desktop's browser.
EM_JS(int, korvana_points_with_a_mouse, (), {
    return window.matchMedia && window.matchMedia("(pointer: fine)").matches &&
           !window.matchMedia("(any-pointer: coarse)").matches ? 1 : 0;
});
// clang-format on

// Everything the page runs on, made once and kept for the life of the page: the browser
// calls back into it long after StartPage has returned.
struct PageSession {
    PageApp& app;
    PageCanvas canvas;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<WebAudio> audio;
    FetchHttpRequests http;
    std::unique_ptr<PageServices> services;
    std::unique_ptr<PageGame> game;
    std::unique_ptr<SceneShortcuts> shortcuts;
    std::unique_ptr<PageInput> input;
    std::unique_ptr<FrameLoop> loop;
    WindowOptions options;
    double hiddenAt = 0;
    bool hidden = false;
    bool running = false;
    bool ready = false;  // all art painted and all sound made
    std::vector<std::vector<int16_t>> clipSamples;
    size_t clipsMade = 0;
    std::unique_ptr<SynthPieces> makingClip;  // the next clip's pieces, once begun

    explicit PageSession(PageApp& app) : app(app) {}
    // The window, the sound and the game; the art and its drawing follow in the first frame
    // that finds the kept art read (MakeRenderer).
    bool Start();
    // False while the shell is still reading the kept art, or when the art cannot be drawn
    // (the page then says so and the frames stop).
    bool MakeRenderer();
    void Frame();
    // One turn of getting ready; false while the home screen's own art is not painted yet.
    bool GetReady();
    // Makes clips a piece at a time for about `seconds`; once all are made, hands them to the
    // sound. True from then on.
    bool MakeSound(double seconds);
    void Hide();
    void Show();
    void Turned();
};

bool PageSession::Start() {
    canvas.Fit();
    window = GameWindow::Open(options.title, canvas.Width(), canvas.Height(), false, app.log);
    if (!window)
        return false;
    audio = std::make_unique<WebAudio>(app.assets, app.log);
    PageCanvas* drawn = &canvas;
    services = std::make_unique<PageServices>(
        app.log, [drawn] { return ReadFramebuffer(drawn->Width(), drawn->Height()); });
    PageLeaderboardSettings board = ReadPageLeaderboardSettings();
    if (!board.server.empty()) {
        services->UseServer(http, board.server, board.player);
        app.log.Write("leaderboard: " + board.server + " as " + board.player);
    }
    WindowDevices devices{*audio,
                          services->services,
                          {canvas.Width(), canvas.Height()},
                          services->server ? &*services->server : nullptr};
    game = app.start(devices);
    if (!game)
        return false;
    Scene& scene = game->GetScene();
    scene.GetInput().mouseFirst = korvana_points_with_a_mouse() != 0;
    services->Attach(scene);
    PageServices* panels = services.get();
    PageGame* pausing = game.get();
    shortcuts = std::make_unique<SceneShortcuts>(
        scene, app.shortcuts, [panels] { return panels->PanelOpen(); },
        [pausing] { return pausing->MayPauseOnFocusLoss(); });
    input = std::make_unique<PageInput>(
        canvas, scene, *shortcuts, [this] { return ready; }, [] { korvana_page_getting_ready(1); });
    return true;
}

bool PageSession::MakeRenderer() {
    if (!KeptArtRead())
        return false;
    renderer = std::make_unique<Renderer>(app.assets, app.log,
                                          PackAtlas(app.assets, app.log, PageArtPainting()));
    if (!renderer->Ready()) {
        renderer = nullptr;
        emscripten_cancel_main_loop();
        korvana_page_started(0);
        return false;
    }
    if (renderer->ArtPainted())
        app.log.Write("web: the art painted on an earlier visit is used");
    Scene& scene = game->GetScene();
    loop = std::make_unique<FrameLoop>(*window, scene, *renderer, options, app.log);
    renderer->PaintFirstWhatIsShown(scene);
    return true;
}

bool PageSession::GetReady() {
    if (!running) {
        // The first frame comes as soon as the home screen's own art is painted: one sprite
        // at a time, so that the turn ends there.
        const double until = emscripten_get_now() + kPaintBehindLoading * 1000;
        while (!renderer->ShownArtPainted() && emscripten_get_now() < until)
            renderer->PaintArt(0);
        return renderer->ShownArtPainted();
    }
    if (!renderer->ArtPainted())
        renderer->PaintArt(kPaintBetweenFrames);
    else if (MakeSound(kSoundBetweenFrames)) {
        ready = true;
        korvana_page_getting_ready(0);
    }
    return true;
}

bool PageSession::MakeSound(double seconds) {
    if (audio->ClipsKept())
        return true;
    const auto& clips = app.assets.Clips();
    clipSamples.resize(clips.size());
    const double until = emscripten_get_now() + seconds * 1000;
    while (clipsMade < clips.size()) {
        if (!makingClip) {
            makingClip =
                AssetCatalog::StartSynthesis(clips[clipsMade]->synth, WebAudio::kSampleRate);
        }
        if (makingClip->MakeNext(clipSamples[clipsMade])) {
            makingClip = nullptr;
            ++clipsMade;
        }
        if (emscripten_get_now() >= until)
            return false;
    }
    audio->KeepClips(std::move(clipSamples));
    return true;
}

void PageSession::Frame() {
    if (!renderer && !MakeRenderer())
        return;
    if (!ready && !GetReady())
        return;
    if (canvas.Fit())
        Turned();
    services->Update(emscripten_get_now() / 1000);
    const bool going = loop->Frame();
    Scene& scene = game->GetScene();
    if (scene.application.vibrateMilliseconds > 0) {
        korvana_vibrate(scene.application.vibrateMilliseconds);
        scene.application.vibrateMilliseconds = 0;
    }
    if (!going) {
        // The loop closes the window when the game quits; a page stays and goes home instead.
        if (scene.application.quitRequested) {
            scene.application.quitRequested = false;
            glfwSetWindowShouldClose(window->Handle(), GLFW_FALSE);
            game->AnswerQuit();
        }
    }
    if (!running) {
        running = true;
        korvana_page_started(1);
    }
}

void PageSession::Hide() {
    if (hidden)
        return;
    hidden = true;
    // A hidden page may be the last the player sees of it: the phone can end it unasked.
    game->SaveBeforeLeaving();
    // The pause is pressed now and dispatched by the first frame after the page is shown
    // again, which the stopped clock makes a frame of no time.
    shortcuts->FocusLost();
    hiddenAt = glfwGetTime();
    emscripten_pause_main_loop();
    audio->SetSuspended(true);
    SuspendBrowserAudio();
}

void PageSession::Show() {
    if (!hidden)
        return;
    hidden = false;
    glfwSetTime(hiddenAt);
    shortcuts->FocusGained();
    audio->SetSuspended(false);
    ResumeBrowserAudio();
    emscripten_resume_main_loop();
}

// Turned upright the game is hidden behind the notice, so a run is paused as for a hidden
// page; it stays paused when the phone is turned back, for the player to resume.
void PageSession::Turned() {
    if (korvana_page_upright())
        shortcuts->FocusLost();
    else
        shortcuts->FocusGained();
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto& session = *static_cast<PageSession*>(data);
    if (type == EMSCRIPTEN_EVENT_BLUR)
        session.shortcuts->FocusLost();
    else
        session.shortcuts->FocusGained();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    auto& session = *static_cast<PageSession*>(data);
    if (event->hidden)
        session.Hide();
    else
        session.Show();
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void korvana_page_leaving() {
    if (theSession && theSession->game)
        theSession->game->SaveBeforeLeaving();
}

bool StartPage(PageApp& app) {
    // The page's one session; never destroyed, as the page never ends before the program.
    static std::unique_ptr<PageSession> session;
    session = std::make_unique<PageSession>(app);
    if (!session->Start()) {
        korvana_page_started(0);
        return false;
    }
    theSession = session.get();
    korvana_watch_page_leaving();
    emscripten_set_visibilitychange_callback(session.get(), false, OnVisibility);
    // Another window in front (a notification pulled down, a call) pauses as on the desktop.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, session.get(), false, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, session.get(), false, OnFocus);
    emscripten_set_main_loop_arg([](void* s) { static_cast<PageSession*>(s)->Frame(); },
                                 session.get(), 0, false);
    return true;
}

}  // namespace korvana
