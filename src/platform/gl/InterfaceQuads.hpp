// The interface pass of the draw list: every root with a Canvas, depth first in hierarchy
// order (later on top), each element's Image and then its Text, placed from its parent's placement
// as the walk goes down. A pressed button and everything on it is drawn slightly darker and
// smaller.
#pragma once

#include <vector>

#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "platform/gl/Font.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

class InterfaceQuads {
  public:
    InterfaceQuads(const Font& font, const Sprite& white) : font_(font), white_(white) {}
    void Append(const Scene& scene, std::vector<Quad>& out) const;

    // How a pressed button looks: scaled about its centre and shaded.
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kPressedShade = 0.8f;

  private:
    struct Press {
        Vec2 centre{0, 0};
        float scale = 1;
        float shade = 1;
        Rect Apply(const Rect& r) const;
    };
    // An active element and what is active below it.
    void Walk(const GameObject& element, const UiPlacement& parent, Press press,
              const ClipMapping& toClip, std::vector<Quad>& out) const;

    const Font& font_;
    const Sprite& white_;
};

// Nine-slice: the sprite's border keeps its size (shrunk if the rectangle is too small for it),
// the edges stretch one way and the middle both.
void AppendNineSlice(std::vector<Quad>& out, const Sprite& sprite, const Rect& r, float unitScale,
                     Color colour, const ClipMapping& toClip);
// The largest rectangle of the sprite's proportions centred in `r`.
Rect FitAspect(const Sprite& sprite, const Rect& r);

}  // namespace korvana
