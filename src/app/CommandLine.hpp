// The command line of `korvana`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvana {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    std::string scene;  // empty: the shipped scene
    std::string save;   // empty: the default save file
    bool memorySave = false;
    uint32_t seed = 1;
    float dt = 1.0f / 60.0f;
    std::string script;  // "-" for standard input
    bool bot = false;
    int runs = 1;
    std::string record;  // where the replay of the session goes (a window: of every run)
    std::string replay;  // headless: play this replay back and say what it reached
    int width = 1280;
    int height = 720;
    double screenshotAfter = -1;  // window: save a screenshot after this many seconds, then quit
    std::string screenshotPath;
    std::string leaderboard;  // window: a korvana-server's address; empty: the local board
    std::string player;       // the name runs go to the leaderboard under
    std::vector<std::string> errors;
};

CommandLine ParseCommandLine(int argc, char** argv);
const char* UsageText();

}  // namespace korvana
