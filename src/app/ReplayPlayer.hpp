// Plays a recorded run again on a fresh headless game of the same scene: the replay's seed,
// screen and profile, its delta times frame by frame, each input put back where it came in.
// What the run reached is read from the game itself, never from the replay.
#pragma once

#include <string>
#include <string_view>

#include "app/Replay.hpp"

namespace korvana {

struct ReplayOutcome {
    int distance = 0;
    int coins = 0;
    int crashFrame = -1;  // the frame of the crash that ended the last run; -1 if none did
    int frames = 0;
};

// A scene read once, to replay many runs on.
struct ReplayScene {
    std::string name;
    std::string build;  // SceneBuildId of its text
    Json document;
};
ReplayScene MakeReplayScene(std::string_view text, const std::string& name);

// Throws ReplayError when the replay asks for something the game does not have (an object,
// a button that could not be pressed then), or takes more than `maxWallSeconds` to play.
ReplayOutcome PlayReplay(const Replay& replay, const ReplayScene& scene, double maxWallSeconds);

}  // namespace korvana
