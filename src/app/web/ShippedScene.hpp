// The shipped scene (scene/korvana.json), compiled into the web build so that the page
// downloads no data file and the program needs no file system.
#pragma once

#include <string_view>

namespace korvana {

// Defined by the source the build generates from the scene file.
std::string_view ShippedSceneText();

}  // namespace korvana
