// Whether a submitted run is what it claims: the leaderboard server's check. The replay is
// parsed and refused when malformed (another scene build, too many frames or inputs, delta
// times a window never takes), then played back headless on the shipped scene within the
// limits; the verdict carries what the replay itself reached.
#pragma once

#include <string>
#include <string_view>

#include "app/Replay.hpp"
#include "app/ReplayPlayer.hpp"

namespace korvana {

struct ReplayVerdict {
    bool valid = false;
    std::string error;  // why it was refused, when not valid
    int distance = 0;
    int coins = 0;
    int crashFrame = -1;
};

// On the shipped scene (DefaultScenePath(), read once). Safe to call from many threads at
// once: each call plays on a game of its own.
ReplayVerdict VerifyReplay(std::string_view replayJson, const ReplayLimits& limits = {});
// On a given scene: the web build, which has the shipped scene compiled in, and tests.
ReplayVerdict VerifyReplayOn(std::string_view replayJson, const ReplayLimits& limits,
                             const ReplayScene& scene);

}  // namespace korvana
