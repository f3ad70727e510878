// How many recorded runs one core verifies per second, as the leaderboard server does for
// every submitted score: parse, check, and play the whole run back headless. The run is the
// bot's first with seed 7 (about two minutes of play, seven thousand frames).
#include <benchmark/benchmark.h>

#include <optional>

#include "app/Bot.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/VerifyReplay.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace korvana {
namespace {

std::string RecordBotRun(const ReplayScene& scene, uint32_t seed) {
    RecordingLog log;
    RecordingAudio audio{false};
    RecordingServices services;
    MemoryPreferencesStore store;
    ProfileSnapshot profile(store);
    Game game(SceneEnvironment{GameAssets(), log, audio, services.services, profile, seed});
    game.LoadDocument(scene.document, scene.name);
    ReplayRecorder recorder(game.GetScene(), scene.build, seed, profile);
    Bot(game, 1.0f / 60).PlayRun(1);
    return ReplayToJson(recorder.Current()).dump();
}

void BM_VerifyReplay(benchmark::State& state) {
    const ReplayScene scene = MakeReplayScene(ReadSceneText(DefaultScenePath()), "shipped");
    const std::string replay = RecordBotRun(scene, 7);
    const Json runs = Json::parse(replay)["dt"];
    int64_t frames = 0;
    for (const Json& run : runs)
        frames += run[1].get<int64_t>();
    for (auto _ : state) {
        ReplayVerdict v = VerifyReplayOn(replay, {}, scene);
        if (!v.valid)
            state.SkipWithError(v.error.c_str());
        benchmark::DoNotOptimize(v.distance);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_replay"] = static_cast<double>(frames);
    state.counters["replay_kb"] = static_cast<double>(replay.size()) / 1024;
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvana
