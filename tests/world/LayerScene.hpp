// Small fixture scenes for the world's layers: one layer on an object, its pool of elements
// under a container, each element with a part (a direct child carrying a renderer and a
// collider) as the submarine would consume it.
#pragma once

#include <string>
#include <string_view>

#include "support/SceneText.hpp"

namespace korvana::testing {

// The pool's element: four copies "E1" to "E4", parked at (10, 1), each with its part, the
// prefab "Part".
constexpr const char* kPoolElement = R"({"name": "E#", "active": false, "position": [10, 1],
    "copies": 4, "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}],
    "children": [{"prefab": "Part"}]})";

// A layer object "Layer" with the component `layer` (a JSON object, its container set here),
// its pool under "Layer/Pool" of the element above with the fields of `element` written over
// it, and any further root objects (JSON objects separated by commas).
inline std::string LayerScene(std::string_view layer, std::string_view element = "{}",
                              std::string_view moreObjects = "") {
    const std::string layerObject = R"({"name": "Layer", "components": [)" +
                                    Patched(layer, "", R"({"container": "Layer/Pool"})") +
                                    R"(], "children": [{"name": "Pool", "children": [)" +
                                    Patched(kPoolElement, "", element) + "]}]}";
    return SceneOf({layerObject, moreObjects}, R"({"Part": {"name": "Part",
        "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]}})");
}

}  // namespace korvana::testing
