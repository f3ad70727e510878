/*
 * Turns the scene's drawable components into clip-space quads in sorted order. For each call, the
 * enabled components with something to show are gathered into a reused list, sorted, and expanded
 * according to their kind. The main camera's centre and half extents give the mapping from world
 * units to the range -1 to 1, and sprite and particle quads wholly outside that range are dropped.
 * Text goes through the shared text layout instead and skips that test.
 */
#include "platform/gl/WorldQuads.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Camera.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Ui.hpp"
#include "platform/gl/QuadShapes.hpp"
#include "platform/gl/TextQuads.hpp"

namespace korvana {

namespace {

struct Placed {
    Vec2 centre;     // where the sprite's pivot sits
    Vec2 size;       // world size; negative mirrors
    Vec2 pivot;      // 0..1 from the bottom left
    float rotation;  // degrees about z
};

// A rotated sprite quad. Off-screen quads are dropped, so cost follows what is in view.
// Built inside each caller: a sprite's or a particle's known parts then cost nothing (a call
// here cost a fifth of the world pass).
[[gnu::always_inline]] inline void AppendPlaced(std::vector<Quad>& out, const Placed& p,
                                                const std::array<float, 4>& atlas,
                                                const StRange& st, Color colour, QuadKind kind,
                                                const ClipMapping& toClip) {
    // Corner offsets from the pivot: a size of 2 by 4 with the pivot at (0.5, 0) spans x from -1
    // to 1 and y from 0 to 4. A negative size swaps the two ends while the texture corners stay in
    // place, which mirrors the picture about its pivot.
    float x0 = -p.pivot.x * p.size.x, x1 = (1 - p.pivot.x) * p.size.x;
    float y0 = -p.pivot.y * p.size.y, y1 = (1 - p.pivot.y) * p.size.y;
    std::array<Vec2, 4> corners;
    float minX, maxX, minY, maxY;
    if (p.rotation == 0) {
        // Upright, as most are: two corners give all four, and the bounds.
        Vec2 lo = toClip({p.centre.x + x0, p.centre.y + y0});
        Vec2 hi = toClip({p.centre.x + x1, p.centre.y + y1});
        corners = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        // A mirrored sprite has hi to the left of lo or below it, so the bounds can't be taken
        // from the corners directly.
        minX = std::min(lo.x, hi.x);
        maxX = std::max(lo.x, hi.x);
        minY = std::min(lo.y, hi.y);
        maxY = std::max(lo.y, hi.y);
    } else {
        // The turn is made in world units, before the mapping: clip space scales x and y
        // differently, and turning there would skew the sprite.
        float c = std::cos(p.rotation * kDegToRad), s = std::sin(p.rotation * kDegToRad);
        auto at = [&](float x, float y) {
            return toClip({p.centre.x + x * c - y * s, p.centre.y + x * s + y * c});
        };
        corners = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        minX = maxX = corners[0].x;
        minY = maxY = corners[0].y;
        for (const Vec2& v : corners) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    // The test uses the bounding box, so a turned quad near a corner of the view may be kept
    // although none of it shows. One that just touches the border is kept too.
    if (maxX < -1 || minX > 1 || maxY < -1 || minY > 1)
        return;
    // The corners run from the bottom left through bottom right and top right to top left. As t
    // runs downwards in the atlas, the bottom two take t1.
    out.push_back({{{{corners[0], {st.s0, st.t1}},
                     {corners[1], {st.s1, st.t1}},
                     {corners[2], {st.s1, st.t0}},
                     {corners[3], {st.s0, st.t0}}}},
                   atlas,
                   colour,
                   kind});
}

// Needs a sprite to be set, which Collect has checked. The texture range flips v into t: with no
// offset and a vertical scale of 2, t runs from -1 to 1.
void AppendSprite(std::vector<Quad>& out, const SpriteRenderer& r, const ClipMapping& toClip) {
    const Sprite& sprite = *r.sprite;
    // One walk up the parent chain for where it is, how it is turned and how large.
    const WorldPose pose = r.gameObject().transform().World();
    Vec2 size = sprite.WorldSize();
    Placed p{{pose.position.x, pose.position.y},
             {size.x * pose.scale.x * (r.flipX ? -1.0f : 1.0f), size.y * pose.scale.y},
             sprite.pivot,
             pose.rotationZ};
    // The material's offset and scale act on texture coordinates with v upwards, as painted
    // pictures are authored; the atlas runs t downwards.
    StRange st{r.textureOffset.x, 1 - (r.textureOffset.y + r.textureScale.y),
               r.textureOffset.x + r.textureScale.x, 1 - r.textureOffset.y};
    // The quad may be dropped as off screen. Comparing the sizes keeps the opaque flag from
    // landing on an earlier quad, or on the back of an empty list.
    size_t before = out.size();
    AppendPlaced(out, p, AtlasRect(sprite), st, r.color,
                 sprite.repeat ? QuadKind::Tiled : QuadKind::Sprite, toClip);
    if (out.size() > before)
        out.back().opaque = sprite.opaque && r.color.a >= 1;
}

void AppendParticles(std::vector<Quad>& out, const ParticleEffect& e, const Sprite& white,
                     const ClipMapping& toClip) {
    const Sprite& sprite = e.sprite ? *e.sprite : white;
    // The particle's size is its longer side; the sprite keeps its proportions.
    float longer = static_cast<float>(std::max(sprite.width, sprite.height));
    // A 64 by 32 sprite gives the shape (1, 0.5), so a particle of size 2 is drawn 2 by 1. A
    // sprite without dimensions counts as square, which avoids dividing by zero.
    Vec2 shape = longer > 0 ? Vec2{sprite.width / longer, sprite.height / longer} : Vec2{1, 1};
    std::array<float, 4> atlas = AtlasRect(sprite);
    for (const ParticleEffect::Particle& particle : e.Particles()) {
        // The share of its life a particle has used drives both size and colour. One without a
        // positive lifetime is shown as at its end.
        float life = particle.life > 0 ? Clamp01(particle.age / particle.life) : 1.0f;
        float size = Lerp(e.size.x, e.size.y, life);
        Placed p{e.DrawPosition(particle), shape * size, {0.5f, 0.5f}, particle.rotation};
        AppendPlaced(out, p, atlas, {}, Lerp(e.startColor, e.endColor, life), QuadKind::Sprite,
                     toClip);
    }
}

void AppendWorldText(std::vector<Quad>& out, const Font& font, const WorldText& w,
                     const ClipMapping& toClip) {
    const Transform& t = w.gameObject().transform();
    Vec3 position = t.Position();
    // The box has no size, so the text is aligned to the object's position and isn't wrapped. The
    // scale's sign is removed because a mirrored object would otherwise give a negative size,
    // which AppendText ignores. The object's rotation isn't applied.
    TextRun run{w.text,        w.style.fontSize * std::abs(t.LossyScale().y),
                w.style.align, {position.x, position.y, 0, 0},
                w.style.color, w.style.outline};
    AppendText(out, font, run, toClip);
}

}  // namespace

WorldQuads::WorldQuads(const Font& font, const Sprite& white) : font_(font), white_(white) {
    // Clearing the list keeps its storage, so frames with up to 1024 items need no allocation for
    // it.
    items_.reserve(1024);
}

void WorldQuads::Collect(const Scene& scene) {
    items_.clear();
    // Each kind's list holds those of active objects only.
    auto add = [this](const Component& c, DrawnKind kind, int layer, int order) {
        // The item points at the component itself, so the list holds good only while the scene's
        // components stay in place. Append refills it before each use.
        items_.push_back({layer, order, c.gameObject().CreationIndex(), c.Slot(), &c, kind});
    };
    for (const Component* c : scene.Drawn(DrawnKind::Sprite).Members()) {
        // The cast is unchecked and relies on each kind's list holding just that type; the same
        // goes for the two loops below and for the switch in Append.
        const auto& r = static_cast<const SpriteRenderer&>(*c);
        if (r.enabled && r.sprite)
            add(r, DrawnKind::Sprite, r.SortingLayerIndex(), r.sortingOrder);
    }
    for (const Component* c : scene.Drawn(DrawnKind::Particles).Members()) {
        const auto& e = static_cast<const ParticleEffect&>(*c);
        if (e.enabled && !e.Particles().empty())
            add(e, DrawnKind::Particles, e.SortingLayerIndex(), e.sortingOrder);
    }
    for (const Component* c : scene.Drawn(DrawnKind::Text).Members()) {
        const auto& w = static_cast<const WorldText&>(*c);
        if (w.enabled && !w.text.empty())
            add(w, DrawnKind::Text, scene.SortingLayerIndex(w.sortingLayer), w.sortingOrder);
    }
    // An earlier key outranks the later ones: layer 0 with order 5 comes before layer 1 with order
    // -3.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.object != b.object)
            return a.object < b.object;
        return a.slot < b.slot;
    });
}

void WorldQuads::Append(const Scene& scene, std::vector<Quad>& out) {
    const Camera* camera = scene.mainCamera;
    if (!camera || !camera->gameObject().ActiveInHierarchy())
        return;
    Vec2 half = camera->HalfExtents();
    // The extents are divisors below, so a view without area draws nothing.
    if (half.x <= 0 || half.y <= 0)
        return;
    Vec2 centre = camera->Centre();
    // A scale followed by an offset. With a half width of 8 and the centre at x = 4, the scale is
    // 1/8 and the offset -0.5: world x = 12 maps to 1 and x = -4 to -1.
    ClipMapping toClip{{1 / half.x, 1 / half.y}, {-centre.x / half.x, -centre.y / half.y}};
    Collect(scene);
    for (const Item& item : items_) {
        const Component& c = *item.component;
        switch (item.kind) {
            case DrawnKind::Sprite:
                AppendSprite(out, static_cast<const SpriteRenderer&>(c), toClip);
                break;
            case DrawnKind::Particles:
                AppendParticles(out, static_cast<const ParticleEffect&>(c), white_, toClip);
                break;
            case DrawnKind::Text:
                AppendWorldText(out, font_, static_cast<const WorldText&>(c), toClip);
                break;
        }
    }
}

}  // namespace korvana
