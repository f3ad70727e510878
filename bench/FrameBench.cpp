// How long a frame of play takes headless, how much it allocates, and how long the shipped
// scene takes to load. Run: build/release/bench/korvana_bench
//
// For a figure that holds on a busy machine, count instructions instead of time:
//   valgrind --tool=callgrind build/release/bench/korvana_bench --benchmark_filter=Frame
//   --benchmark_min_time=0.1s
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"
#include "support/AllocationCounter.hpp"

namespace korvana {
namespace {

using bench::Headless;

void BM_LoadShippedScene(benchmark::State& state) {
    for (auto _ : state) {
        Headless h;
        h.game.Load(DefaultScenePath());
        benchmark::DoNotOptimize(h.game.GetScene().Objects().size());
    }
}
BENCHMARK(BM_LoadShippedScene)->Unit(benchmark::kMillisecond);

// A frame of a run in full swing (see PlayedRun). The allocations left are the effect pool
// growing (a copy of the explosion template when every explosion is playing): an unbreakable
// submarine in a world that keeps speeding up smashes ever more obstacles per second, which
// no real run does for long. `seconds` is how far into the run the measurement starts (the
// world is faster and busier later).
void BM_Frame(benchmark::State& state) {
    bench::PlayedRun run(static_cast<int>(state.range(0)));
    // Only the frames are counted, not the benchmark's own bookkeeping around them.
    testing::AllocationCounter counter;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        size_t before = counter.Count();
        run.Frame();
        allocations += counter.Count() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(1, frames));
    state.counters["objects"] = static_cast<double>(run.GetScene().Objects().size());
}
BENCHMARK(BM_Frame)->Arg(30)->Arg(180)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvana

BENCHMARK_MAIN();
