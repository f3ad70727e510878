// Small helpers shared by the world and interface passes of the draw-list builder.
#pragma once

#include <array>
#include <vector>

#include "platform/Assets.hpp"
#include "platform/Ui.hpp"
#include "platform/gl/Quad.hpp"

namespace korvana {

// A sprite's atlas rectangle as the quads carry it: u0, v0, width, height.
inline std::array<float, 4> AtlasRect(const Sprite& s) {
    return {s.u0, s.v0, s.u1 - s.u0, s.v1 - s.v0};
}

// Texture coordinates over an axis-aligned quad: st at its left-top and right-bottom.
struct StRange {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

// An axis-aligned rectangle (y up) as a quad.
inline void AppendRect(std::vector<Quad>& out, const Rect& r, const StRange& st,
                       const std::array<float, 4>& atlas, Color colour, const ClipMapping& toClip,
                       QuadKind kind = QuadKind::Sprite, float edge = 0.5f) {
    // Built whole in place: no field is written twice.
    out.push_back({{{{toClip({r.x, r.y}), {st.s0, st.t1}},
                     {toClip({r.x + r.w, r.y}), {st.s1, st.t1}},
                     {toClip({r.x + r.w, r.y + r.h}), {st.s1, st.t0}},
                     {toClip({r.x, r.y + r.h}), {st.s0, st.t0}}}},
                   atlas,
                   colour,
                   kind,
                   edge});
}

}  // namespace korvana
