// korvana: the game in a window, or headless for tests, the scripted driver and the bot.
#include <cstdio>

#include "app/CommandLine.hpp"
#include "app/HeadlessRun.hpp"
#include "app/WindowRun.hpp"
#include "platform/QuitSignals.hpp"

int main(int argc, char** argv) {
    using namespace korvana;
    CommandLine options = ParseCommandLine(argc, argv);
    if (!options.errors.empty()) {
        for (const auto& e : options.errors)
            std::fprintf(stderr, "korvana: %s\n", e.c_str());
        std::fprintf(stderr, "Try korvana --help.\n");
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("korvana %s\n", KORVANA_VERSION);
        return 0;
    }
    // From here Ctrl+C and SIGTERM end the game in order, with the profile saved.
    CatchQuitSignals();
    return options.headless ? RunHeadless(options) : RunWindow(options);
}
