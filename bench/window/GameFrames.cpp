// The game's own renderer drawing the frame korvana_sdl_quads draws (a busy frame 30 s into a
// run, from the painted atlas) in a window opened as the game opens its own, paced at 60 frames
// a second. The scene stands still, so every frame costs the same and draws the same pixels:
// callgrind counts what one frame of drawing costs (scripts/count-instructions.sh window), and
// a picture of it shows that a change to the renderer leaves every pixel as it was. The atlas
// is painted and kept as the window does (a second start reads it from the cache).
//   korvana_game_frames FRAMES [PICTURE.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "BenchGame.hpp"
#include "platform/gl/PngFile.hpp"
#include "platform/gl/Renderer.hpp"
#include "platform/glfw/GameWindow.hpp"
#include "platform/glfw/Glfw.hpp"
#include "platform/native/WindowAtlasPainting.hpp"

namespace korvana {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

int Run(long frames, const char* picture) {
    bench::PlayedRun run(30);
    Scene& scene = run.GetScene();
    scene.screen = {kWidth, kHeight};
    RecordingLog log(true);  // says why on standard error, should the window fail
    std::unique_ptr<GameWindow> window =
        GameWindow::Open("game frames", kWidth, kHeight, false, log);
    if (!window)
        return 1;
    Renderer renderer(GameAssets(), log, WindowAtlasPainting());
    if (!renderer.Ready())
        return 1;
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        glfwPollEvents();
        renderer.Draw(scene, kWidth, kHeight);
        if (picture && i + 1 == frames && !WritePng(picture, ReadFramebuffer(kWidth, kHeight))) {
            std::fprintf(stderr, "cannot write %s\n", picture);
            return 1;
        }
        window->SwapBuffers();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace
}  // namespace korvana

int main(int argc, char** argv) {
    return korvana::Run(argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1,
                        argc > 2 ? argv[2] : nullptr);
}
