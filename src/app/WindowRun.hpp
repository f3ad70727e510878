// `korvana` with no --headless: the game in a desktop window.
#pragma once

#include "app/CommandLine.hpp"

namespace korvana {

int RunWindow(const CommandLine& options);

}  // namespace korvana
