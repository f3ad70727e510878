/*
 * Collects a frame's quads, the world's before the interface's so that the interface lies on top,
 * and then measures the opaque run at the start of the list. Draws searches the list that the last
 * Build left, so its answer is about that scene as it stood then.
 */
#include "platform/gl/RenderList.hpp"

#include <algorithm>

#include "platform/Camera.hpp"

namespace korvana {

namespace {

// An upright quad spanning all of clip space.
bool CoversClipSpace(const Quad& q) {
    const auto& c = q.corners;
    // The extents below describe the quad exactly only when its sides are upright; a turned one
    // could span the same range and leave the screen's corners bare.
    bool upright = c[0].position.x == c[3].position.x && c[1].position.x == c[2].position.x &&
                   c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y;
    float x0 = std::min(c[0].position.x, c[1].position.x);
    float x1 = std::max(c[0].position.x, c[1].position.x);
    float y0 = std::min(c[0].position.y, c[3].position.y);
    float y1 = std::max(c[0].position.y, c[3].position.y);
    return upright && x0 <= -1 && x1 >= 1 && y0 <= -1 && y1 >= 1;
}

// Some of the quad lies on the screen, and it has an area.
bool ReachesScreen(const Quad& q) {
    Vec2 low = q.corners[0].position, high = low;
    for (const QuadCorner& c : q.corners) {
        low = {std::min(low.x, c.position.x), std::min(low.y, c.position.y)};
        high = {std::max(high.x, c.position.x), std::max(high.y, c.position.y)};
    }
    // Compares the bounding box, so a turned quad may count when only its box reaches the screen.
    // Touching an edge is not enough.
    return low.x < high.x && low.y < high.y && low.x < 1 && high.x > -1 && low.y < 1 && high.y > -1;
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
    // Stops at the first quad that needs blending: opaque, opaque, blended, opaque gives 2. A
    // covering quad after that point does not set coversScreen_.
    while (opaqueLead_ < quads_.size() && quads_[opaqueLead_].opaque) {
        coversScreen_ = coversScreen_ || CoversClipSpace(quads_[opaqueLead_]);
        ++opaqueLead_;
    }
}

bool RenderList::Draws(const Sprite& sprite) const {
    // A rectangle's far edges are its near ones plus its size: allow for their rounding.
    constexpr float kSlack = 1e-5f;
    for (const Quad& q : quads_) {
        const auto& [u, v, width, height] = q.rect;
        // A quad sampling just part of the sprite counts as well. A sprite with no width in the
        // atlas never does.
        if (q.colour.a > 0 && u >= sprite.u0 - kSlack && v >= sprite.v0 - kSlack &&
            u + width <= sprite.u1 + kSlack && v + height <= sprite.v1 + kSlack &&
            sprite.u1 > sprite.u0 && ReachesScreen(q))
            return true;
    }
    return false;
}

}  // namespace korvana
