// The renderer's work that needs no GL: painting the atlas at start-up and building a frame's
// draw list in the middle of a run. Instructions per draw list, a figure that holds on a busy
// machine: scripts/count-instructions.sh draw-list
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/gl/RenderList.hpp"

namespace korvana {
namespace {

// The draw list of a busy frame 30 s into a run, built again and again. The sprites are not
// painted (their atlas rectangles do not change what the builder does).
void BM_DrawList(benchmark::State& state) {
    bench::PlayedRun run(30);
    Font font(TheBakedFont());
    Sprite white;
    white.width = white.height = 4;
    RenderList list(font, white);
    for (auto _ : state) {
        list.Build(run.GetScene());
        benchmark::DoNotOptimize(list.Quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.Quads().size());
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);
// A fixed number of builds, for scripts/count-instructions.sh to divide by.
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Painting every sprite of the game and packing them: what a window does before its first
// frame.
void BM_PaintAtlas(benchmark::State& state) {
    Font font(TheBakedFont());
    RecordingLog log;
    for (auto _ : state) {
        PackedAtlas atlas = PackAtlas(GameAssets(), font, log);
        benchmark::DoNotOptimize(atlas.picture.rgba.data());
    }
}
BENCHMARK(BM_PaintAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace korvana
