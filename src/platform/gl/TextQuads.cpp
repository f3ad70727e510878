/*
 * Turns a text run into glyph quads in two stages: one walk over the text finds the lines and
 * their widths, and another places a quad for each glyph with a visible width. Drawing and
 * measuring share the same line breaker, so they agree on where a text lies. The widths and the
 * line count must be known before the first glyph is placed, because lines are aligned across the
 * box and the block is centred vertically in it.
 */
#include "platform/gl/TextQuads.hpp"

#include <algorithm>
#include <array>

#include "platform/gl/QuadShapes.hpp"

namespace korvana {

namespace {

// Calls line(begin, end, width) for each line of `text`: explicit breaks, and breaks at the
// last space that keeps a line within `maxWidth` (when positive). No storage is needed.
template <class LineFn>
void ForEachLine(const Font& font, std::string_view text, float scale, float maxWidth,
                 LineFn&& line) {
    size_t start = 0;
    while (true) {
        float width = 0;
        // npos means no space has been seen on this line yet. A word wider than the limit is
        // therefore not split: it runs on until a space offers a place to break.
        size_t breakAt = std::string_view::npos, resumeAt = 0;
        float widthAtBreak = 0;
        size_t at = start;
        bool wrapped = false;
        while (at < text.size()) {
            size_t here = at;
            uint32_t code = NextCodepoint(text, at);
            if (code == '\n') {
                line(start, here, width);
                start = at;
                wrapped = true;
                break;
            }
            float advance = font.Glyph(code).advance * scale;
            // A space never causes a break itself, and the width kept for a break leaves it out.
            // With advances of 20 and a limit of 100, "aaaa bbb" has width 80 at the space and 100
            // after it; the first b would make 120, so the line ends at 80 and the next starts at
            // b.
            if (code == ' ') {
                breakAt = here;
                widthAtBreak = width;
                resumeAt = at;
            } else if (maxWidth > 0 && width + advance > maxWidth &&
                       breakAt != std::string_view::npos) {
                line(start, breakAt, widthAtBreak);
                start = resumeAt;
                wrapped = true;
                break;
            }
            width += advance;
        }
        // The text ran out without a break, so the rest is the last line. After a final line break
        // that line is empty, but it still counts towards the height.
        if (!wrapped) {
            line(start, text.size(), width);
            return;
        }
    }
}

// Most texts are a line or a few: their lines are kept from the measuring pass, so that
// laying them out reads the text once more, not twice.
struct LineSpan {
    size_t begin, end;
    float width;
};
constexpr int kLinesKept = 8;

// Where a line of `width` starts across the box.
float LineStart(const TextRun& run, float width) {
    if (run.align == TextAlign::Center)
        return run.box.x + (run.box.w - width) * 0.5f;
    if (run.align == TextAlign::Right)
        return run.box.x + run.box.w - width;
    return run.box.x;
}

void AppendGlyphs(std::vector<Quad>& out, const Font& font, const TextRun& run, float scale,
                  const ClipMapping& toClip, Color colour, float edge) {
    const BakedFont& data = font.Data();
    std::array<LineSpan, kLinesKept> kept;
    int lines = 0;
    ForEachLine(font, run.text, scale, run.box.w, [&](size_t begin, size_t end, float width) {
        // Lines beyond the array are counted but not stored; the count alone decides below whether
        // the text is broken again.
        if (lines < kLinesKept)
            kept[lines] = {begin, end, width};
        ++lines;
    });
    float lineHeight = font.LineHeight() * scale;
    float blockHeight = lines * lineHeight - data.lineGap * scale;
    // World y points up: the pen's first baseline lies one ascent below the top of the block. With
    // a box 100 high and a block of 40, that top is 70 above the box's bottom edge.
    float baseline = run.box.y + (run.box.h + blockHeight) * 0.5f - data.ascent * scale;
    const Font::AtlasMapping inAtlas = font.GlyphsInAtlas();
    auto layOut = [&](size_t begin, size_t end, float width) {
        float pen = LineStart(run, width);
        for (size_t at = begin; at < end;) {
            const BakedGlyph& g = font.Glyph(NextCodepoint(run.text, at));
            // A glyph without width, such as a space, gets no quad but still moves the pen.
            if (g.width > 0) {
                Rect r{pen + g.xOffset * scale, baseline - (g.yOffset + g.height) * scale,
                       g.width * scale, g.height * scale};
                AppendRect(out, r, {}, inAtlas(g), colour, toClip, QuadKind::Glyph, edge);
            }
            pen += g.advance * scale;
        }
        // Each call moves the shared baseline down, so the lines must be laid out from the top in
        // order.
        baseline -= lineHeight;
    };
    if (lines <= kLinesKept) {
        for (int i = 0; i < lines; ++i)
            layOut(kept[i].begin, kept[i].end, kept[i].width);
    } else {
        ForEachLine(font, run.text, scale, run.box.w, layOut);
    }
}

}  // namespace

void AppendText(std::vector<Quad>& out, const Font& font, const TextRun& run,
                const ClipMapping& toClip) {
    if (run.text.empty() || run.size <= 0)
        return;
    const BakedFont& data = font.Data();
    float scale = run.size / data.emSize;
    float fillEdge = data.onEdge / 255.0f;
    if (!(run.outline.a > 0.01f)) {
        AppendGlyphs(out, font, run, scale, toClip, run.colour, fillEdge);
        return;
    }
    // Laid out once: the outlines, then the same quads again as the fills.
    float outlinePixels = kTextOutlineEms * data.emSize;
    // Lowering the threshold in the distance field moves the edge outwards. With an em of 50,
    // onEdge 180 and 20 units per pixel, the outline is 3 pixels thick and its edge is (180 - 60)
    // / 255, about 0.47 against 0.71 for the fill.
    float outlineEdge = (data.onEdge - outlinePixels * data.pixelDistScale) / 255.0f;
    size_t first = out.size();
    AppendGlyphs(out, font, run, scale, toClip, run.outline, outlineEdge);
    size_t end = out.size();
    // The end is fixed before the loop because the loop itself lengthens the list. Each quad is
    // copied out first, as push_back may move the storage.
    for (size_t i = first; i < end; ++i) {
        Quad fill = out[i];
        fill.colour = run.colour;
        fill.edge = fillEdge;
        out.push_back(fill);
    }
}

Rect TextExtent(const Font& font, const TextRun& run) {
    if (run.text.empty() || run.size <= 0)
        return {run.box.x + run.box.w * 0.5f, run.box.y + run.box.h * 0.5f, 0, 0};
    const BakedFont& data = font.Data();
    float scale = run.size / data.emSize;
    // Both start at the opposite side of the box, so that the first line's own ends replace them.
    float left = run.box.x + run.box.w, right = run.box.x;
    int lines = 0;
    ForEachLine(font, run.text, scale, run.box.w, [&](size_t, size_t, float width) {
        float start = LineStart(run, width);
        left = std::min(left, start);
        right = std::max(right, start + width);
        ++lines;
    });
    // As AppendGlyphs stacks the lines: centred on the box, the first line's ascent on top.
    float height = lines * font.LineHeight() * scale - data.lineGap * scale;
    return {left, run.box.y + (run.box.h - height) * 0.5f, right - left, height};
}

}  // namespace korvana
