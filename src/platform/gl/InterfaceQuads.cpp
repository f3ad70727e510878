/*
 * Turns the canvases of a scene into quads in clip space. Append works out each root canvas's
 * mapping and starts Walk, which places an element, adds its quads and then visits its children.
 * The placement and the press state travel down as arguments, so a pressed button changes its own
 * subtree and leaves its siblings alone.
 */
#include "platform/gl/InterfaceQuads.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Ui.hpp"
#include "platform/gl/QuadShapes.hpp"
#include "platform/gl/TextQuads.hpp"

namespace korvana {

Rect InterfaceQuads::Press::Apply(const Rect& r) const {
    if (scale == 1)
        return r;
    // With the centre at x 50 and scale 0.95, a rectangle at x 10 of width 20 moves to x 12 and
    // narrows to 19.
    return {centre.x + (r.x - centre.x) * scale, centre.y + (r.y - centre.y) * scale, r.w * scale,
            r.h * scale};
}

void AppendNineSlice(std::vector<Quad>& out, const Sprite& sprite, const Rect& r, float unitScale,
                     Color colour, const ClipMapping& toClip) {
    // One sprite pixel is one canvas unit at the element's own scale.
    float border = sprite.border * unitScale;
    // Half the size is the limit, or opposite borders would overlap: a border of 16 in a width of
    // 20 becomes 10, leaving the middle column empty.
    float bx = std::min(border, std::abs(r.w) * 0.5f);
    float by = std::min(border, std::abs(r.h) * 0.5f);
    // Measured on the sprite, not on the drawn size: a border of 8 in 32 pixels gives 0.25, even
    // where bx was shrunk.
    float sx =
        sprite.width > 0 ? std::min(0.5f, static_cast<float>(sprite.border) / sprite.width) : 0.0f;
    float sy = sprite.height > 0 ? std::min(0.5f, static_cast<float>(sprite.border) / sprite.height)
                                 : 0.0f;
    const float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    const float ys[4] = {r.y + r.h, r.y + r.h - by, r.y + by, r.y};  // top down, as t runs
    const float ss[4] = {0, sx, 1 - sx, 1};
    const float ts[4] = {0, sy, 1 - sy, 1};
    std::array<float, 4> atlas = AtlasRect(sprite);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // ys falls as row grows, so the lower edge is ys[row + 1] and the height stays
            // positive.
            Rect piece{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            AppendRect(out, piece, {ss[col], ts[row], ss[col + 1], ts[row + 1]}, atlas, colour,
                       toClip);
        }
    }
}

Rect FitAspect(const Sprite& sprite, const Rect& r) {
    // An empty side would divide by zero below.
    if (sprite.width <= 0 || sprite.height <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float aspect = static_cast<float>(sprite.width) / sprite.height;
    // A 200 x 100 sprite in 300 x 100 compares 3 with 2: the width becomes 200 and x moves in by
    // 50.
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void InterfaceQuads::Walk(const GameObject& element, const UiPlacement& parent, Press press,
                          const ClipMapping& toClip, std::vector<Quad>& out) const {
    const UiParts parts(element);
    // An element with its own canvas ignores `parent`.
    const UiPlacement placed =
        parts.canvas ? PlaceUiCanvas(*parts.canvas) : PlaceUiChild(element, parts, parent);
    // Leaves out the children too, whatever their own alpha.
    if (placed.alpha <= 0)
        return;
    if (const Button* b = parts.button; b && b->Pressed()) {
        // Replaces an outer press instead of multiplying with it.
        press = {{placed.rect.x + placed.rect.w * 0.5f, placed.rect.y + placed.rect.h * 0.5f},
                 kPressedScale,
                 kPressedShade};
    }
    // Children are handed `placed`, not this rectangle; each applies the press itself, so the
    // shrinking happens once however deep they sit.
    Rect rect = press.Apply(placed.rect);
    auto shaded = [&](Color c) {
        return Color{c.r * press.shade, c.g * press.shade, c.b * press.shade, c.a * placed.alpha};
    };
    if (const Image* image = parts.image; image && image->enabled) {
        const Sprite& sprite = image->sprite ? *image->sprite : white_;
        Color colour = shaded(image->color);
        if (sprite.border > 0) {
            AppendNineSlice(out, sprite, rect, std::abs(placed.scale.y) * press.scale, colour,
                            toClip);
        } else {
            Rect shown = image->preserveAspect ? FitAspect(sprite, rect) : rect;
            AppendRect(out, shown, {}, AtlasRect(sprite), colour, toClip);
        }
    }
    if (const Text* text = parts.text; text && text->enabled) {
        TextRun run{text->text,
                    text->style.fontSize * std::abs(placed.scale.y) * press.scale,
                    text->style.align,
                    rect,
                    shaded(text->style.color),
                    shaded(text->style.outline)};
        AppendText(out, font_, run, toClip);
    }
    for (const GameObject* child : element.Children()) {
        if (child->ActiveSelf())  // many hidden panels wait under the interface
            Walk(*child, placed, press, toClip, out);
    }
}

void InterfaceQuads::Append(const Scene& scene, std::vector<Quad>& out) const {
    for (const GameObject* root : scene.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf())
            continue;
        Rect area = canvas->CanvasRect();
        if (area.w <= 0 || area.h <= 0)
            continue;
        // Maps 0 to -1 and the full size to 1: at width 1600, x 800 gives 800 * 2 / 1600 - 1 = 0.
        ClipMapping toClip{{2 / area.w, 2 / area.h}, {-1, -1}};
        Walk(*root, PlaceUiCanvas(*canvas), {}, toClip, out);
    }
}

}  // namespace korvana
