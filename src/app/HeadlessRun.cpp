#include "app/HeadlessRun.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Bot.hpp"
#include "app/Game.hpp"
#include "app/ProfileStore.hpp"
#include "app/ScriptDriver.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"

namespace korvana {

int RunHeadless(const CommandLine& options) {
    RecordingLog log(/*echo=*/options.bot);
    std::unique_ptr<PreferencesStore> store = OpenProfileStore(options, log);
    RecordingAudio audio(/*keepHistory=*/false);
    RecordingServices services;
    Game game(SceneEnvironment{GameAssets(), log, audio, services.services, *store, options.seed});
    try {
        game.Load(options.scene.empty() ? DefaultScenePath() : options.scene);
    } catch (const SceneError& e) {
        std::fprintf(stderr, "korvana: %s\n", e.what());
        return 2;
    }
    if (options.bot) {
        Bot bot(game, options.dt);
        return bot.Play(options.runs, std::cout);
    }
    ScriptDriver driver(game, log, services.calls, options.dt, std::cout);
    if (options.script.empty() || options.script == "-")
        return driver.Run(std::cin);
    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "korvana: cannot read the script %s\n", options.script.c_str());
        return 2;
    }
    return driver.Run(in);
}

}  // namespace korvana
