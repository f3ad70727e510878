// What the submarine, the sonic blast and the layers switch on an element when it is
// consumed or reused: its own sprite renderer and 2D collider, and named direct children.
#pragma once

#include <string_view>

#include "platform/Engine.hpp"

namespace korvana {

// Switches the object's renderer and 2D collider; an object lacking one is left as it is.
inline void SetRendererAndCollider(GameObject& element, bool on) {
    if (auto* r = element.GetComponent<SpriteRenderer>())
        r->enabled = on;
    if (auto* c = element.GetComponent<Collider2D>())
        c->enabled = on;
}

// Activates or deactivates the direct child of that name, if there is one.
inline void SetChildActive(GameObject& element, std::string_view childName, bool active) {
    for (GameObject* child : element.Children()) {
        if (child->name == childName) {
            child->SetActive(active);
            return;
        }
    }
}

inline Vec2 Position2D(const GameObject& go) {
    Vec3 p = go.transform().Position();
    return {p.x, p.y};
}

}  // namespace korvana
