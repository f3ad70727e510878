// A bare engine scene with a few sprites packed into an atlas and the renderer's draw-list
// builder, for looking at what a frame would draw without any GL. The screen is 1000 x 500
// and the camera shows 20 x 10 world units, so clip x = world x / 10, clip y = world y / 5.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"
#include "platform/gl/Atlas.hpp"
#include "platform/gl/QuadShapes.hpp"
#include "platform/gl/RenderList.hpp"

namespace korvana::testing {

struct QuadBounds {
    Vec2 min, max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
};

inline QuadBounds Bounds(const Quad& q) {
    QuadBounds b{q.corners[0].position, q.corners[0].position};
    for (const QuadCorner& c : q.corners) {
        b.min = {std::min(b.min.x, c.position.x), std::min(b.min.y, c.position.y)};
        b.max = {std::max(b.max.x, c.position.x), std::max(b.max.y, c.position.y)};
    }
    return b;
}

class DrawListFixture : public EngineFixture {
  public:
    static constexpr const char* kCamera =
        R"({"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]})";

    DrawListFixture() {
        SpriteOptions centred;
        centred.pixelsPerUnit = 64;
        assets.AddSprite("ship", 128, 64, nullptr, centred);  // 2 x 1 world units
        SpriteOptions corner = centred;
        corner.pivot = {0, 0};
        assets.AddSprite("post", 64, 128, nullptr, corner);
        SpriteOptions tiled = centred;
        tiled.repeat = true;
        assets.AddSprite("tile", 64, 32, nullptr, tiled);
        SpriteOptions sliced;
        sliced.border = 12;
        assets.AddSprite("panel", 48, 48, nullptr, sliced);
        atlas_ = PackAtlas(assets, font_, log, 512);
        list_ = std::make_unique<RenderList>(font_, *atlas_.white);
        scene.screen = {1000, 500};
    }

    const std::vector<Quad>& Draw() {
        list_->Build(scene);
        return list_->Quads();
    }
    const RenderList& List() const { return *list_; }
    const Font& GetFont() const { return font_; }
    const Sprite& SpriteNamed(const std::string& name) const { return *assets.FindSprite(name); }
    const Sprite& White() const { return *atlas_.white; }

    // Canvas units (reference 1280 x 720, matched in height, so 1440 x 720 here) to clip.
    static Vec2 CanvasToClip(Vec2 p) { return {p.x / 1440 * 2 - 1, p.y / 720 * 2 - 1}; }

  private:
    Font font_{TheBakedFont()};
    PackedAtlas atlas_;
    std::unique_ptr<RenderList> list_;
};

// The quads' red channels, which the tests use to tell renderers apart.
inline std::vector<float> Reds(const std::vector<Quad>& quads) {
    std::vector<float> reds;
    for (const Quad& q : quads)
        reds.push_back(q.colour.r);
    return reds;
}

}  // namespace korvana::testing
