// Draws a sprite at its object's transform. The material's texture offset and scale slide
// and tile the picture inside the quad (scrolling backgrounds, the sand's tiling).
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace korvana {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
  public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    const Sprite* sprite = nullptr;
    Color color{};
    bool flipX = false;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};

    const std::string& SortingLayer() const { return sortingLayer_; }
    int SortingLayerIndex() const { return sortingLayerIndex_; }
    void SetSortingLayer(const std::string& name);
    int sortingOrder = 0;

    void DeclareFields(FieldVisitor& f) override;
    void Awake() override;

  private:
    std::string sortingLayer_ = "Default";
    int sortingLayerIndex_ = 0;
};

}  // namespace korvana
