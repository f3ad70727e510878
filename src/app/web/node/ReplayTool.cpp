// The game's replays under Node: the same code as the page, compiled the same way, with no
// window. It plays a replay back on the shipped scene (korvana_verify), and lets the bot play
// and records it (korvana_bot_record), so that runs recorded on the desktop can be checked in
// the browser's build and the other way round.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/Bot.hpp"
#include "app/Game.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ReplayPlayer.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/VerifyReplay.hpp"
#include "app/web/ShippedScene.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace {

constexpr const char* kSceneName = "scene/korvana.json";

const korvana::ReplayScene& Shipped() {
    static const korvana::ReplayScene scene{
        kSceneName, std::string(korvana::ShippedSceneBuildId()),
        korvana::ParseSceneText(korvana::ShippedSceneText(), kSceneName)};
    return scene;
}

}  // namespace

// {"valid", "error", "distance", "coins", "crash_frame"} for a replay's text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvana_verify(const char* replay) {
    static std::string text;
    korvana::ReplayLimits limits;
    limits.maxWallSeconds = 600;
    const korvana::ReplayVerdict v = korvana::VerifyReplayOn(replay, limits, Shipped());
    text = korvana::Json{{"valid", v.valid},
                         {"error", v.error},
                         {"distance", v.distance},
                         {"coins", v.coins},
                         {"crash_frame",
                          v.crashFrame < 0 ? korvana::Json(nullptr) : korvana::Json(v.crashFrame)}}
               .dump();
    return text.c_str();
}

// The bot plays `runs` runs from a fresh profile at 60 frames a second; the replay's text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvana_bot_record(uint32_t seed, int runs) {
    using namespace korvana;
    static std::string text;
    RecordingLog log;
    MemoryPreferencesStore store;
    ProfileSnapshot profile(store);
    RecordingAudio audio(/*keepHistory=*/false);
    RecordingServices services;
    Game game(SceneEnvironment{GameAssets(), log, audio, services.services, profile, seed});
    game.LoadDocument(Shipped().document, kSceneName);
    ReplayRecorder recorder(game.GetScene(), Shipped().build, seed, profile);
    Bot bot(game, 1.0f / 60);
    std::ostringstream lines;
    bot.Play(runs, lines);
    text = ReplayToJson(recorder.Current()).dump();
    return text.c_str();
}
