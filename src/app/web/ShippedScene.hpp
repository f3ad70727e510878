// The shipped scene (scene/korvana.json), compiled into the web build so that the page
// downloads no data file and the program needs no file system.
#pragma once

#include <string_view>

namespace korvana {

// Defined by the source the build generates from the scene file: its text, without the
// comments and spaces, and SceneBuildId of the file as written, which replays made on the page
// carry (a desktop build or the leaderboard's server checks them against the same file).
std::string_view ShippedSceneText();
std::string_view ShippedSceneBuildId();

}  // namespace korvana
