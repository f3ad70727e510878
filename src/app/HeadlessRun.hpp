// `korvana --headless`: the game with no window and no sound, on a fixed time step, driven by
// a script, by the bot, or by commands on standard input.
#pragma once

#include "app/CommandLine.hpp"

namespace korvana {

int RunHeadless(const CommandLine& options);

}  // namespace korvana
