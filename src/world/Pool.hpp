// The two lists of a pooled layer: what is out and what is ready. Elements only move between
// them; the lists are sized once, when the pool is collected, so moving never allocates.
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/GameObject.hpp"

namespace korvana {

using ElementList = std::vector<GameObject*>;

// Fills `ready` with the container's direct children, in child order, and empties `out`;
// both can then hold every element without growing. No container, no elements.
inline void CollectChildren(const GameObject* container, ElementList& ready, ElementList& out) {
    ready.clear();
    out.clear();
    if (container)
        ready.assign(container->Children().begin(), container->Children().end());
    out.reserve(ready.size());
}

// Removes `item` from `from` and appends it to `to`.
inline void MoveElement(ElementList& from, ElementList& to, GameObject* item) {
    auto at = std::find(from.begin(), from.end(), item);
    if (at != from.end())
        from.erase(at);
    to.push_back(item);
}

// Moves every element `step` world units to the left, with the world; returns whether any is
// now left of `limit`.
inline bool DriftLeft(const ElementList& elements, float step,
                      float limit = -std::numeric_limits<float>::infinity()) {
    bool past = false;
    for (GameObject* element : elements) {
        Vec3 p = element->transform().Position();
        p.x -= step;
        element->transform().SetPosition(p);
        if (p.x < limit)
            past = true;
    }
    return past;
}

}  // namespace korvana
