// Pressing the scene's buttons by the handler they are bound to, as a player would: only
// active, interactable buttons count. The driver, the bot and the window's keys use it.
#pragma once

#include <string>

#include "platform/Scene.hpp"

namespace korvana {

enum class PressResult { Pressed, NoneActive, NoneBound };

// Clicks the first usable button bound to `handler` ("Type.Method"), or the one at `path`.
PressResult PressButton(Scene& scene, const std::string& handler, const std::string& path = "");

// Whether pressing pause would hold a run now: a window losing focus or a page being hidden
// presses it only then.
bool PauseWouldHoldARun(Scene& scene);

}  // namespace korvana
