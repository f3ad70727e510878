// Small fixture scenes for the world's layers: one layer on an object, its pool of elements
// under a container, each element with a part (a direct child carrying a renderer and a
// collider) as the submarine would consume it.
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace korvana::testing {

struct PoolLayout {
    int count = 4;
    Json position = Json::array({10, 1});
    // Children of each element, in addition to its consumable part.
    Json extraChildren = Json::array();
};

inline Json Element(const char* name, const PoolLayout& pool) {
    Json children = Json::array(
        {Json{{"name", "Part"},
              {"components",
               Json::array({Json{{"type", "SpriteRenderer"}}, Json{{"type", "BoxCollider2D"}}})}}});
    for (const auto& extra : pool.extraChildren)
        children.push_back(extra);
    return Json{{"name", name},
                {"active", false},
                {"position", pool.position},
                {"copies", pool.count},
                {"components",
                 Json::array({Json{{"type", "SpriteRenderer"}}, Json{{"type", "BoxCollider2D"}}})},
                {"children", children}};
}

// A layer object "Layer" of `type` with `fields`, its pool under "Layer/Pool" (elements
// "E1", "E2", ...), and any further root objects.
inline std::string LayerScene(const char* type, Json fields, const PoolLayout& pool = {},
                              Json moreObjects = Json::array()) {
    fields["type"] = type;
    fields["container"] = "Layer/Pool";
    Json layer{
        {"name", "Layer"},
        {"components", Json::array({fields})},
        {"children",
         Json::array({Json{{"name", "Pool"}, {"children", Json::array({Element("E#", pool)})}}})}};
    Json objects = Json::array({layer});
    for (const auto& more : moreObjects)
        objects.push_back(more);
    return Json{{"objects", objects}}.dump();
}

}  // namespace korvana::testing
