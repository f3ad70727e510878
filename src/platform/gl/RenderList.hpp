// The draw list of one frame, built from the scene without any GL: the world through the main
// camera, then the interface on top. The batcher turns it into draw calls; tests read it.
// Its storage is kept from frame to frame, so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "platform/Scene.hpp"
#include "platform/gl/Font.hpp"
#include "platform/gl/InterfaceQuads.hpp"
#include "platform/gl/Quad.hpp"
#include "platform/gl/WorldQuads.hpp"

namespace korvana {

class RenderList {
  public:
    // `white` is the atlas's plain white sprite: shapes, particles without a sprite and
    // interface panels use it, so they batch with everything else.
    RenderList(const Font& font, const Sprite& white);

    void Build(const Scene& scene);
    const std::vector<Quad>& Quads() const { return quads_; }
    // The main camera's background, or black without a camera.
    Color Background() const { return background_; }
    // How many quads at the start of the list are opaque (they need no blending), and whether
    // one of them covers the whole screen (the background colour is then never seen).
    size_t OpaqueLead() const { return opaqueLead_; }
    bool CoversScreen() const { return coversScreen_; }
    // Whether a quad of the list shows some of `sprite`: one that samples within its rectangle
    // of the atlas, in a colour not wholly transparent, over some of the screen.
    bool Draws(const Sprite& sprite) const;

  private:
    WorldQuads world_;
    InterfaceQuads interface_;
    std::vector<Quad> quads_;
    Color background_{0, 0, 0, 1};
    size_t opaqueLead_ = 0;
    bool coversScreen_ = false;
};

}  // namespace korvana
