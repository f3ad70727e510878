// What the page's tests observe of a game, as JSON: play mode, pause, the submarine's height,
// the finish screen, the top menu, the run's distance, the profile's coins and best distance,
// the screen, where each usable button is, so a test can tap it as a player would, and what a
// player sees of the interface ("seen": its texts and opaque pictures in drawing order), so a
// test can tell that nothing is cut off or overlaps.
#pragma once

#include "flow/SaveManager.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneLoader.hpp"

namespace korvana {

// "buttons" maps each handler of an active, usable button to the button's centre in screen
// pixels (top left origin); the first button found for a handler wins.
Json ReportState(Scene& scene, const SaveManager& profile);

}  // namespace korvana
