// How the desktop window paints its atlas: on every core, and kept under
// $XDG_CACHE_HOME/korvana (or ~/.cache/korvana) for the next start of the same executable.
#pragma once

#include <cstdlib>
#include <functional>

#include "platform/gl/Atlas.hpp"

namespace korvana {

using EnvironmentLookup = std::function<const char*(const char*)>;

// `executable` stands for this build: its size and time of writing are the cache's key. No
// cache folder or no executable to look at: painted every time.
AtlasPainting WindowAtlasPainting(const EnvironmentLookup& env = std::getenv,
                                  const std::filesystem::path& executable = "/proc/self/exe");

}  // namespace korvana
