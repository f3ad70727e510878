#include "platform/gl/RenderList.hpp"

#include <algorithm>

#include "platform/Camera.hpp"

namespace korvana {

namespace {

// An upright quad spanning all of clip space.
bool CoversClipSpace(const Quad& q) {
    const auto& c = q.corners;
    bool upright = c[0].position.x == c[3].position.x && c[1].position.x == c[2].position.x &&
                   c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y;
    float x0 = std::min(c[0].position.x, c[1].position.x);
    float x1 = std::max(c[0].position.x, c[1].position.x);
    float y0 = std::min(c[0].position.y, c[3].position.y);
    float y1 = std::max(c[0].position.y, c[3].position.y);
    return upright && x0 <= -1 && x1 >= 1 && y0 <= -1 && y1 >= 1;
}

}  // namespace

RenderList::RenderList(const Font& font, const Sprite& white)
    : world_(font, white), interface_(font, white) {
    quads_.reserve(4096);
}

void RenderList::Build(const Scene& scene) {
    quads_.clear();
    background_ = scene.mainCamera ? scene.mainCamera->background : Color{0, 0, 0, 1};
    world_.Append(scene, quads_);
    interface_.Append(scene, quads_);
    opaqueLead_ = 0;
    coversScreen_ = false;
    while (opaqueLead_ < quads_.size() && quads_[opaqueLead_].opaque) {
        coversScreen_ = coversScreen_ || CoversClipSpace(quads_[opaqueLead_]);
        ++opaqueLead_;
    }
}

}  // namespace korvana
