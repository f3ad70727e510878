// The server's check of a submitted run: the game replays it headless on the shipped scene,
// within limits of frames, inputs and time, and the distance it reaches is the score.
#pragma once

#include "server/ScoreService.hpp"

namespace korvana::server {

ReplayCheck GameReplayCheck(double maxSeconds);

}  // namespace korvana::server
