// Draws a scene: packs the catalog's atlas once, then each frame builds the draw list and hands
// it to the batcher. Needs a current OpenGL ES 3.0 (or WebGL 2) context for its whole life.
#pragma once

#include "platform/Assets.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/gl/Batcher.hpp"
#include "platform/gl/Font.hpp"
#include "platform/gl/RenderList.hpp"

namespace korvana {

class Renderer {
  public:
    // Packs the atlas here and now.
    Renderer(AssetCatalog& assets, Log& log, const AtlasPainting& painting = {});
    // Takes one packed beforehand from the same catalog (the desktop reads or paints it while
    // its window opens).
    Renderer(AssetCatalog& assets, Log& log, PackedAtlas atlas);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders did not build (the log says why); Draw then only clears. A frame
    // whose opaque bottom quads cover the screen is not cleared first.
    bool Ready() const { return batcher_.Ready(); }
    void Draw(const Scene& scene, int framebufferWidth, int framebufferHeight);

    // With the art painted in slices (AtlasPainting::inSlices), sprites not painted yet draw
    // as nothing. PaintFirstWhatIsShown puts the sprites the scene draws now (and the text's
    // and the plain quads') at the head of the queue, then those it has switched on but does
    // not draw yet; ShownArtPainted waits only for the first. PaintArt paints for about `seconds`,
    // at least one sprite, and moves each into the texture. When the last is painted the atlas is
    // kept where the painting said.
    void PaintFirstWhatIsShown(const Scene& scene);
    void PaintArt(double seconds);
    bool ArtPainted() const { return !atlas_.painter; }
    bool ShownArtPainted() const;

  private:
    Font font_;
    PackedAtlas atlas_;
    std::vector<const Sprite*> shown_;  // what PaintFirstWhatIsShown found drawn
    RenderList list_;
    Batcher batcher_;
    GLuint texture_ = 0;
};

}  // namespace korvana
