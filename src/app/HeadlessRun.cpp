/*
 * Runs the game without a window: it either plays a replay back or lets the bot or a script drive
 * a new game. Results go to standard output as JSON, and failures to standard error with status 2.
 * A driven run opens the store, loads the scene, attaches the recorder, plays, saves the profile
 * and writes the replay, in that order.
 */
#include "app/HeadlessRun.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/Bot.hpp"
#include "app/Game.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ProfileStore.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/ScriptDriver.hpp"
#include "app/VerifyReplay.hpp"
#include "platform/QuitSignals.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"

namespace korvana {

namespace {

std::string ScenePath(const CommandLine& options) {
    return options.scene.empty() ? DefaultScenePath() : options.scene;
}

// --replay: what the replay reaches, as one JSON line.
int PlayBack(const CommandLine& options) {
    std::string replay, scene;
    try {
        replay = ReadSceneText(options.replay);
        scene = ReadSceneText(ScenePath(options));
    } catch (const SceneError& e) {
        std::fprintf(stderr, "korvana: %s\n", e.what());
        return 2;
    }
    ReplayLimits limits;
    limits.maxWallSeconds = 600;  // on the command line the player waits as long as it takes
    ReplayVerdict verdict;
    try {
        verdict = VerifyReplayOn(replay, limits, MakeReplayScene(scene, ScenePath(options)));
    } catch (const SceneError& e) {
        // Only the message is set, so the check below depends on `valid` starting out false.
        verdict.error = e.what();
    }
    if (!verdict.valid) {
        std::fprintf(stderr, "korvana: %s\n", verdict.error.c_str());
        return 2;
    }
    // A negative crash frame means no crash and becomes null; frame 0 is still printed as a
    // number.
    std::cout << Json{{"distance", verdict.distance},
                      {"coins", verdict.coins},
                      {"crash_frame",
                       verdict.crashFrame < 0 ? Json(nullptr) : Json(verdict.crashFrame)}}
                     .dump()
              << std::endl;
    return 0;
}

// The bot's runs or the script's commands; both stop early at a quit signal.
int Drive(Game& game, RecordingLog& log, RecordingServices& services, const CommandLine& options) {
    // The bot comes first; with neither a bot nor a script file, commands are read from standard
    // input.
    if (options.bot) {
        Bot bot(game, options.dt);
        return bot.Play(options.runs, std::cout);
    }
    ScriptDriver driver(game, log, services.calls, options.dt, std::cout);
    if (options.script.empty() || options.script == "-")
        return driver.Run(std::cin);
    std::ifstream in;
    if (!OpenScriptFile(options.script, in))
        return 2;
    return driver.Run(in);
}

}  // namespace

int RunHeadless(const CommandLine& options) {
    if (!options.replay.empty())
        return PlayBack(options);
    RecordingLog log(/*echo=*/options.bot);
    // Whether progress is kept is the player's to know, even when nobody reads the game's log
    // (the bot's log is on standard error already).
    StderrEchoLog storeLog(log);
    std::unique_ptr<PreferencesStore> store;
    try {
        store = OpenProfileStore(options, options.bot ? static_cast<Log&>(log) : storeLog);
    } catch (const ProfileInUse& e) {
        std::fprintf(stderr, "korvana: %s\n", e.what());
        return 2;
    }
    // The game gets this snapshot as its preferences and the recorder gets the same one. It is
    // built on the store, so the store must be declared before it.
    ProfileSnapshot profile(*store);
    RecordingAudio audio(/*keepHistory=*/false);
    RecordingServices services;
    Game game(SceneEnvironment{GameAssets(), log, audio, services.services, profile, options.seed});
    const std::string scenePath = ScenePath(options);
    std::string sceneText;
    // The text is kept after parsing because the recorder identifies the scene by it.
    try {
        sceneText = ReadSceneText(scenePath);
        game.LoadDocument(ParseSceneText(sceneText, scenePath), scenePath);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "korvana: %s\n", e.what());
        return 2;
    }
    // Attached after the scene is loaded and before the first driven frame, so that the recording
    // covers the play from its start.
    std::optional<ReplayRecorder> recorder;
    if (!options.record.empty())
        recorder.emplace(game.GetScene(), SceneBuildId(sceneText), options.seed, profile);
    const int status = Drive(game, log, services, options);
    // Saved before the replay is written: a replay that cannot be written returns early, and
    // progress must be kept by then.
    game.SaveProfile();
    if (recorder) {
        std::ofstream out(options.record, std::ios::binary | std::ios::trunc);
        out << ReplayToJson(recorder->Current()).dump() << '\n';
        // Flushing first brings out write errors the buffer would still hide; a file that could
        // not be opened fails here too.
        if (!out.flush()) {
            std::fprintf(stderr, "korvana: cannot write the replay %s\n", options.record.c_str());
            return 2;
        }
    }
    // A quit signal replaces the driver's status, but only after the profile and the replay have
    // been dealt with.
    return QuitSignal() ? QuitSignalStatus() : status;
}

}  // namespace korvana
