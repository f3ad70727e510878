// How long a frame of play takes headless, how much it allocates, and how long the shipped
// scene takes to load. Run: build/release/bench/korvana_bench
//
// For a figure that holds on a busy machine, count instructions instead of time:
//   valgrind --tool=callgrind build/release/bench/korvana_bench --benchmark_filter=Frame
//   --benchmark_min_time=0.1s
#include <benchmark/benchmark.h>

#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "flow/InputManager.hpp"
#include "missions/MissionManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/AllocationCounter.hpp"

namespace korvana {
namespace {

struct Headless {
    RecordingLog log;
    RecordingAudio audio{false};
    RecordingServices services;
    MemoryPreferencesStore store;
    Game game{SceneEnvironment{GameAssets(), log, audio, services.services, store, 9}};
};

void BM_LoadShippedScene(benchmark::State& state) {
    for (auto _ : state) {
        Headless h;
        h.game.Load(DefaultScenePath());
        benchmark::DoNotOptimize(h.game.GetScene().Objects().size());
    }
}
BENCHMARK(BM_LoadShippedScene)->Unit(benchmark::kMillisecond);

// A frame of a run in full swing, the pointer going down and up every 0.4 s, with the
// submarine made unbreakable so the run goes on for as long as the benchmark wants. The
// allocations left are the effect pool growing (a copy of the explosion template when every
// explosion is playing): an unbreakable submarine in a world that keeps speeding up smashes
// ever more obstacles per second, which no real run does for long. `seconds` is
// how far into the run the measurement starts (the world is faster and busier later).
void BM_Frame(benchmark::State& state) {
    Headless h;
    h.game.Load(DefaultScenePath());
    auto* missions = h.game.GetScene().FindComponent<MissionManager>();
    h.game.Profile().missionDataString = std::string(missions->missions.size(), '1');
    *h.game.Profile().missionID = {-1, -1, -1};
    PressButton(h.game.GetScene(), "GUIManager.PlayTrigger");
    auto* sub = h.game.GetScene().FindComponent<PlayerManager>();
    auto* input = h.game.GetScene().FindComponent<InputManager>();
    int64_t tick = 0;
    auto frame = [&] {
        sub->playerVulnerability = PlayerVulnerability::Disabled;
        if (++tick % 24 == 0) {
            if ((tick / 24) % 2) {
                input->OnPointerDown();
            } else {
                input->OnPointerUp();
            }
        }
        h.game.Frame(1.0f / 60);
    };
    for (int i = 0; i < state.range(0) * 60; ++i)
        frame();
    // Only the frames are counted, not the benchmark's own bookkeeping around them.
    testing::AllocationCounter counter;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        size_t before = counter.Count();
        frame();
        allocations += counter.Count() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / std::max<int64_t>(1, frames));
    state.counters["objects"] = static_cast<double>(h.game.GetScene().Objects().size());
}
BENCHMARK(BM_Frame)->Arg(30)->Arg(180)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvana

BENCHMARK_MAIN();
