// korvana: the game in a window, or headless for tests, the scripted driver and the bot.
// Built twice: as korvana, with no window library, and as korvana-window, with the window.
#include <cstdio>

#include "app/CommandLine.hpp"
#include "app/HeadlessRun.hpp"
#include "platform/QuitSignals.hpp"
#ifdef KORVANA_HAS_WINDOW
#include "app/WindowRun.hpp"
#else
#include "app/WindowProgram.hpp"
#endif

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
#ifndef KORVANA_HAS_WINDOW
    // korvana itself links no window library; korvana-window, the same program with the
    // window, takes over.
    if (!options.headless)
        return RunWindowProgram(argv);
#endif
    // From here Ctrl+C and SIGTERM end the game in order, with the profile saved.
    CatchQuitSignals();
#ifdef KORVANA_HAS_WINDOW
    if (!options.headless)
        return RunWindow(options);
#endif
    return RunHeadless(options);
}
