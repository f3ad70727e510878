// Where the running program's file is (symbolic links followed): the game's other programs
// and modules are looked for there and nowhere else, never on a search path.
#pragma once

#include <filesystem>
#include <system_error>

namespace korvana {

// Empty, with `error` set, when the system cannot tell.
std::filesystem::path ProgramFolder(std::error_code& error);

}  // namespace korvana
