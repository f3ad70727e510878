// What every game script reaches through its scene: the one profile of this game.
#pragma once

#include "flow/SaveManager.hpp"
#include "platform/Scene.hpp"

namespace korvana {

inline SaveManager& Profile(Scene& scene) {
    return *scene.Get<SaveManager>();
}

}  // namespace korvana
