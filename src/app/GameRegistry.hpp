// Every component type a scene file may name: the engine's and the game's.
#pragma once

#include "platform/SceneLoader.hpp"

namespace korvana {

void RegisterGameComponents(ComponentRegistry& registry);
// Engine and game together.
const ComponentRegistry& AllComponents();

}  // namespace korvana
