// The yardstick for the window's drawing: SDL2's own renderer (SDL_Renderer, accelerated,
// so Mesa's GL underneath as for the game) drawing the game's draw list of a busy frame, 30 s
// into a run, from the game's own atlas, paced at 60 frames a second as the game is. The
// quads are taken once; each frame draws them again, as SDL_RenderGeometry triangles with the
// same premultiplied blending. The atlas is painted and cached as the window does it.
// scripts/measure-window.sh compares its frames with the game's.
//   korvana_sdl_quads FRAMES
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "BenchGame.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/gl/RenderList.hpp"
#include "platform/native/WindowAtlasPainting.hpp"

namespace korvana {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The draw list as SDL vertices, six to a quad, in window pixels.
std::vector<SDL_Vertex> Triangles(const std::vector<Quad>& quads) {
    std::vector<SDL_Vertex> out;
    for (const Quad& q : quads) {
        const float a = std::clamp(q.colour.a, 0.0f, 1.0f);
        const SDL_Color colour{Byte(q.colour.r * a), Byte(q.colour.g * a), Byte(q.colour.b * a),
                               Byte(a)};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const QuadCorner& c = q.corners[i];
            // Tiled quads wrap inside their rectangle in the game's shader; SDL cannot, so
            // they clamp here: the same pixels are covered either way.
            const float s = std::clamp(c.st.x, 0.0f, 1.0f), t = std::clamp(c.st.y, 0.0f, 1.0f);
            v[i].position = {(c.position.x + 1) * 0.5f * kWidth,
                             (1 - c.position.y) * 0.5f * kHeight};
            v[i].color = colour;
            v[i].tex_coord = {q.rect[0] + s * q.rect[2], q.rect[1] + t * q.rect[3]};
        }
        for (int i : {0, 1, 2, 2, 3, 0})
            out.push_back(v[i]);
    }
    return out;
}

int Run(long frames) {
    bench::PlayedRun run(30);
    run.GetScene().screen = {kWidth, kHeight};
    Font font(TheBakedFont());
    RecordingLog log;
    PackedAtlas atlas = PackAtlas(GameAssets(), font, log, kAtlasSize, WindowAtlasPainting());
    RenderList list(font, *atlas.white);
    list.Build(run.GetScene());
    const std::vector<SDL_Vertex> triangles = Triangles(list.Quads());

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("sdl quads", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                          atlas.picture.width, atlas.picture.height);
    SDL_UpdateTexture(texture, nullptr, atlas.picture.rgba.data(), atlas.picture.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Premultiplied alpha, as the game blends.
    SDL_SetTextureBlendMode(
        texture,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    std::printf("%zu quads\n", list.Quads().size());
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                           nullptr, 0);
        SDL_RenderPresent(renderer);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace
}  // namespace korvana

int main(int argc, char** argv) {
    return korvana::Run(argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1);
}
