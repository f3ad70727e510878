// Moving a save file that cannot be read out of the way without losing a byte of it, so that
// a player (or we) can still recover the profile by hand.
#pragma once

#include <ctime>
#include <filesystem>
#include <system_error>

namespace korvana {

// Renames `file` to "<name>.damaged-<YYYYmmdd-HHMMSS>" (local time of `now`), adding "-2",
// "-3", ... when that name is taken, and returns the new path. SQLite's journal files beside
// it move along with it, since a journal only makes sense next to its own database. On
// failure `error` is set and nothing was moved.
std::filesystem::path KeepDamagedSaveFile(const std::filesystem::path& file, std::time_t now,
                                          std::error_code& error);

}  // namespace korvana
