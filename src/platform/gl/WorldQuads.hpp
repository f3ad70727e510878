// The world pass of the draw list: sprites, particles and world text of active objects, in
// sorting-layer, sorting-order and creation order, seen through the main camera.
#pragma once

#include <vector>

#include "platform/Scene.hpp"
#include "platform/gl/Font.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

class WorldQuads {
  public:
    WorldQuads(const Font& font, const Sprite& white);
    // Appends the world as the scene's main camera sees it; nothing without a camera.
    void Append(const Scene& scene, std::vector<Quad>& out);

  private:
    struct Item {
        int layer;
        int order;
        // Its object's creation index and its slot give creation order, making every key
        // distinct so the sort needs no buffer.
        int object;
        int slot;
        const Component* component;
        DrawnKind kind;
    };
    void Collect(const Scene& scene);

    const Font& font_;
    const Sprite& white_;
    std::vector<Item> items_;
};

}  // namespace korvana
