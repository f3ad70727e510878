// A recorded run: everything needed to play it again, frame for frame, on any build of the
// same scene. The seed, the scene's build id, the screen, the profile as the game found it,
// each frame's delta time, and each input with the frame it came in. Written as JSON:
//
//   {"replay": 1, "build": "3f0c...", "seed": 7, "screen": [1280, 720],
//    "profile": {"Coin ammount": 1500, ...},
//    "dt": [[0.016666668, 5400], ...],               (delta time, frames in a row with it)
//    "inputs": [{"frame": 60, "click": "Canvas/Home/Play", "between": true},
//               {"frame": 75, "down": "Canvas/InputArea"}, {"frame": 90, "up": ...},
//               {"frame": 99, "ad": "completed", "network": "...", "placement": "..."},
//               {"frame": 120, "screen": [1600, 900]}]}
//
// Frames count from 0, the first frame after the scene was loaded. An input "between" frames
// came before that frame's step (a button pressed from outside the frame, as the driver and
// the bot press them); the others came inside it, in its input phase.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fields.hpp"
#include "platform/Scene.hpp"

namespace korvana {

enum class ReplayInputKind { Down, Up, Click, AdCompleted, AdSkipped, Screen };

struct ReplayInput {
    int frame = 0;
    ReplayInputKind kind = ReplayInputKind::Down;
    bool betweenFrames = false;
    std::string target;   // the object's path (pointer, click); the ad's placement
    std::string network;  // ads only
    ScreenInfo screen;    // screen changes only
};

struct Replay {
    std::string build;
    uint32_t seed = 1;
    ScreenInfo screen;
    Json profile = Json::object();  // key -> whole number or text, as the game first read it
    std::vector<float> deltaTimes;
    std::vector<ReplayInput> inputs;
};

// How much a replay may ask of whoever plays it back.
struct ReplayLimits {
    int maxFrames = 108000;  // half an hour at 60 frames a second
    int maxInputs = 20000;
    double maxWallSeconds = 10;  // to play it back
};

// The shortest and longest frame a replay may have: the window never takes longer steps.
constexpr float kShortestReplayFrame = 1.0f / 1000;
constexpr float kLongestReplayFrame = 1.0f / 20;

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The build id of a scene: a hash of its file's bytes, as 16 hexadecimal digits.
std::string SceneBuildId(std::string_view sceneText);

Json ReplayToJson(const Replay& replay);
// Parses and checks a replay; throws ReplayError saying what is wrong with it.
Replay ParseReplay(std::string_view text, const ReplayLimits& limits);

}  // namespace korvana
