// The interface pass of the draw list: drawing order over the world, nine-slice panels, kept
// proportions, pressed buttons, text layout and its measured extent, and what is left out.
#include <gtest/gtest.h>

#include <set>

#include "platform/gl/TextQuads.hpp"
#include "render/DrawListFixture.hpp"

namespace korvana::testing {
namespace {

// An element placed by its bottom left corner on the canvas.
std::string Element(const std::string& name, Rect r, const std::string& components,
                    const std::string& children = "") {
    // Anchors and pivot at zero make the position an offset from the parent's bottom left corner:
    // a child at (10, 20) in a panel at (100, 100) lands at (110, 120). The text leaves the
    // components array open, and a result longer than the buffer would be cut into invalid JSON.
    char rect[200];
    std::snprintf(rect, sizeof(rect),
                  R"("position": [%g, %g], "components": [{"type": "UiRect", "anchorMin": [0, 0],
                  "anchorMax": [0, 0], "pivot": [0, 0], "size": [%g, %g]})",
                  r.x, r.y, r.w, r.h);
    // Closes the components array after adding the caller's components. The commas depend on what
    // is empty, since JSON allows no trailing comma.
    return R"({"name": ")" + name + "\", " + rect + (components.empty() ? "" : ", ") + components +
           "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The red value serves as a tag by which Reds can tell elements apart in the draw list. Extra
// members are passed without a leading comma, because it is added here.
std::string Image(float red, const std::string& extra = "") {
    char text[160];
    std::snprintf(text, sizeof(text), R"({"type": "Image", "color": [%g, 1, 1, 1]%s})", red,
                  extra.empty() ? "" : (", " + extra).c_str());
    return text;
}

std::string Canvas(const std::string& name, const std::string& children,
                   const std::string& extra = "") {
    // Unlike in Image, extra is inserted as it stands, so it must bring its own leading comma, as
    // in the inactive canvas below.
    return R"({"name": ")" + name + "\"" + extra +
           R"(, "components": [{"type": "Canvas"}], "children": [)" + children + "]}";
}

// A quad's extent in canvas units (1440 x 720 on this screen).
Rect CanvasRectOf(const Quad& q) {
    // The inverse of CanvasToClip, so that tests can compare with the numbers in their JSON: clip
    // x = 0 becomes 720 and clip y = 0 becomes 360.
    QuadBounds b = Bounds(q);
    auto x = [](float clip) { return (clip + 1) / 2 * 1440; };
    auto y = [](float clip) { return (clip + 1) / 2 * 720; };
    return {x(b.min.x), y(b.min.y), x(b.max.x) - x(b.min.x), y(b.max.y) - y(b.min.y)};
}

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

class InterfaceDrawListTest : public ::testing::Test, public DrawListFixture {
  protected:
    void LoadObjects(const std::string& objects) {
        // Puts the camera in front of every object list, so callers pass only their own objects,
        // separated by commas.
        Load(R"({"objects": [)" + std::string(kCamera) + "," + objects + "]}");
    }
};

TEST_F(InterfaceDrawListTest, DrawsOverTheWorldInHierarchyOrder) {
    LoadObjects(
        R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.9, 1, 1, 1]}]},)" +
        Canvas("Back", Element("A", {0, 0, 50, 50}, Image(0.1f),
                               Element("B", {0, 0, 10, 10}, Image(0.2f))) +
                           "," + Element("C", {0, 0, 50, 50}, Image(0.3f))) +
        "," + Canvas("Front", Element("D", {0, 0, 50, 50}, Image(0.4f))));
    // The sprite comes first although it has the highest red value. Then a parent precedes its
    // child, the child precedes the parent's next sibling, and the whole first canvas precedes the
    // second.
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{0.9f, 0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(InterfaceDrawListTest, ElementsAreDrawnInTheirPlacedRectangles) {
    LoadObjects(Canvas("UI", Element("Panel", {100, 100, 200, 100}, Image(1),
                                     Element("Inner", {10, 20, 30, 40}, Image(0.5f)))));
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    ExpectRect(CanvasRectOf(quads[0]), {100, 100, 200, 100});
    ExpectRect(CanvasRectOf(quads[1]), {110, 120, 30, 40});
    EXPECT_EQ(quads[0].rect, AtlasRect(White()));  // no sprite: a plain panel
}

TEST_F(InterfaceDrawListTest, LeavesOutWhatIsHidden) {
    // An inactive object hides its whole subtree, whereas a disabled Image hides only itself and
    // its child is still drawn. Elements under an inactive canvas, or under no canvas, are left
    // out too.
    LoadObjects(
        Canvas("UI", Element("Shown", {0, 0, 10, 10}, Image(1)) + "," +
                         Element("Hidden", {0, 0, 10, 10}, Image(0.2f),
                                 Element("UnderHidden", {0, 0, 10, 10}, Image(0.3f))) +
                         "," +
                         Element("NoImage", {0, 0, 10, 10}, Image(0.4f, R"("enabled": false)"),
                                 Element("StillShown", {0, 0, 10, 10}, Image(0.5f)))) +
        "," +
        Canvas("Off", Element("UnderOff", {0, 0, 10, 10}, Image(0.6f)), R"(, "active": false)") +
        "," + Element("NoCanvas", {0, 0, 10, 10}, Image(0.7f)));
    Object("UI/Hidden").SetActive(false);
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{1, 0.5f}));
}

struct SliceCase {
    const char* name;
    Rect rect;
    float border;  // what the border becomes on screen
};

TEST_F(InterfaceDrawListTest, BorderedSpritesAreNineSliced) {
    // The panel sprite has a 12-pixel border. In a 16-unit square two borders would need 24, so
    // each shrinks to half the side, 8.
    const SliceCase cases[] = {
        {"room for the border", {100, 100, 200, 100}, 12},
        {"too small for it: the border shrinks", {100, 100, 16, 16}, 8},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own scene into a new fixture, so no objects from the case before are
        // drawn with it.
        DrawListFixture f;
        f.Load(R"({"objects": [)" +
               Canvas("UI", Element("Panel", c.rect, R"({"type": "Image", "sprite": "panel"})")) +
               "]}");
        const auto& quads = f.Draw();
        // Nine quads are expected even in the small case, where the middle slice is 16 - 2 x 8 = 0
        // units wide and high.
        ASSERT_EQ(quads.size(), 9u);
        const float b = c.border;
        const Rect& r = c.rect;
        // The slices run row by row from the top left, so index 4 is the middle and index 8 the
        // bottom right.
        ExpectRect(CanvasRectOf(quads[0]), {r.x, r.y + r.h - b, b, b});  // top left
        ExpectRect(CanvasRectOf(quads[4]), {r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b});
        ExpectRect(CanvasRectOf(quads[8]), {r.x + r.w - b, r.y, b, b});  // bottom right
        // The corners show the sprite's own 12-pixel corners, whatever their size on screen.
        EXPECT_FLOAT_EQ(quads[0].corners[2].st.x, 0.25f);
        // 12 of 48 pixels is 0.25. The vertical coordinate counts from the sprite's top, so the
        // lower edge of the top left slice reads 0.25 and the upper edge of the bottom right slice
        // 0.75.
        EXPECT_FLOAT_EQ(quads[0].corners[0].st.y, 0.25f);
        EXPECT_FLOAT_EQ(quads[8].corners[0].st.x, 0.75f);
        EXPECT_FLOAT_EQ(quads[8].corners[2].st.y, 0.75f);
    }
}

// A panel is drawn in nine slices, each a part of its sprite; one off the canvas or faded out
// draws none of it.
TEST_F(InterfaceDrawListTest, TellsWhetherItDrawsASprite) {
    struct Case {
        const char* name;
        Rect rect;
        const char* image;
        bool drawn;
    };
    // The canvas is 720 units high, so a panel starting at y = 800 lies wholly above it; the faded
    // one is in view but has an alpha of 0.
    const Case cases[] = {
        {"on the canvas", {100, 100, 200, 100}, R"({"type": "Image", "sprite": "panel"})", true},
        {"above the canvas",
         {100, 800, 200, 100},
         R"({"type": "Image", "sprite": "panel"})",
         false},
        {"faded out",
         {100, 100, 200, 100},
         R"({"type": "Image", "sprite": "panel", "color": [1, 1, 1, 0]})",
         false},
    };
    for (const Case& c : cases) {
        DrawListFixture f;
        f.Load(R"({"objects": [)" + Canvas("UI", Element("Panel", c.rect, c.image)) + "]}");
        // Draws answers from the list built last, so the scene must be drawn before asking.
        f.Draw();
        EXPECT_EQ(f.List().Draws(f.SpriteNamed("panel")), c.drawn) << c.name;
    }
}

TEST_F(InterfaceDrawListTest, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    LoadObjects(Canvas(
        "UI",
        Element("Wide", {100, 100, 100, 100},
                R"({"type": "Image", "sprite": "ship", "preserveAspect": true})") +
            "," +
            Element("Tall", {300, 100, 100, 100},
                    R"({"type": "Image", "sprite": "post", "preserveAspect": true})") +
            "," +
            Element("Stretched", {500, 100, 100, 100}, R"({"type": "Image", "sprite": "ship"})")));
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    // The ship is 128 x 64, so it fills the width and gets a height of 50; the spare 50 is split
    // evenly, giving y = 125. The post is centred in the same way, at x = 325, although its pivot
    // is in a corner.
    ExpectRect(CanvasRectOf(quads[0]), {100, 125, 100, 50});
    ExpectRect(CanvasRectOf(quads[1]), {325, 100, 50, 100});
    ExpectRect(CanvasRectOf(quads[2]), {500, 100, 100, 100});
}

TEST_F(InterfaceDrawListTest, APressedButtonAndItsLabelAreDarkerAndSmaller) {
    LoadObjects(
        Canvas("UI", Element("Play", {100, 100, 200, 100}, Image(1) + R"(, {"type": "Button"})",
                             Element("Icon", {0, 0, 200, 100}, Image(1)))));
    Object("UI/Play").GetComponent<Button>()->SetPressed(true);
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    for (const Quad& q : quads) {
        // Pressing scales to 0.95 about the centre: 200 becomes 190 with 5 left on each side, and
        // 100 becomes 95 with 2.5. The child covers the same rectangle and must shrink with the
        // button.
        ExpectRect(CanvasRectOf(q), {105, 102.5f, 190, 95});
        EXPECT_FLOAT_EQ(q.colour.r, InterfaceQuads::kPressedShade);
        // The shade applies to the colour only; scaling the alpha too would let the background
        // show through a pressed button.
        EXPECT_FLOAT_EQ(q.colour.a, 1);
    }
    // Releasing must restore the full size. The quads reference above points into the list's own
    // storage, which the next Draw rebuilds, so the new result is read afresh.
    Object("UI/Play").GetComponent<Button>()->SetPressed(false);
    ExpectRect(CanvasRectOf(Draw()[0]), {100, 100, 200, 100});
}

// ---------------------------------------------------------------- text

struct Ink {
    // The bounds start inside out so that the first quad replaces all four of them; with no quads
    // they stay that way.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // Counting lines this way holds for texts made only of "x". Letters with descenders end lower
    // and would be counted as further lines.
    std::set<int> lines;  // quad bottoms, rounded: one per line of same-shaped glyphs
};

Ink InkOf(const std::vector<Quad>& quads) {
    Ink ink;
    for (const Quad& q : quads) {
        Rect r = CanvasRectOf(q);
        ink.left = std::min(ink.left, r.x);
        ink.right = std::max(ink.right, r.x + r.w);
        ink.bottom = std::min(ink.bottom, r.y);
        ink.top = std::max(ink.top, r.y + r.h);
        ink.lines.insert(static_cast<int>(std::lround(r.y)));
    }
    return ink;
}

struct AlignCase {
    const char* align;
    float expectedLeft;   // negative: not checked
    float expectedRight;  // negative: not checked
    float expectedMiddle;
};

TEST_F(InterfaceDrawListTest, TextIsAlignedInItsRectangleAndCentredUpright) {
    // A glyph quad carries a few pixels of distance field around the ink.
    const float slack = 0.2f * 40;
    // The box spans x = 100 to 500, so centred text has its middle at 100 + 400 / 2 = 300. Each
    // case checks only the side that its alignment fixes.
    const AlignCase cases[] = {
        {"Left", 100, -1, -1},
        {"Center", -1, -1, 300},
        {"Right", -1, 500, -1},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.align);
        DrawListFixture f;
        f.Load(
            R"({"objects": [)" +
            Canvas("UI",
                   Element("Label", {100, 100, 400, 100},
                           std::string(
                               R"({"type": "Text", "text": "xxxx", "fontSize": 40, "align": ")") +
                               c.align + "\"}")) +
            "]}");
        const auto& quads = f.Draw();
        ASSERT_EQ(quads.size(), 4u);
        Ink ink = InkOf(quads);
        if (c.expectedLeft >= 0) {
            EXPECT_NEAR(ink.left, c.expectedLeft, slack);
        }
        if (c.expectedRight >= 0) {
            EXPECT_NEAR(ink.right, c.expectedRight, slack);
        }
        if (c.expectedMiddle >= 0) {
            EXPECT_NEAR((ink.left + ink.right) / 2, c.expectedMiddle, 1);
        }
        // The box's middle is 100 + 100 / 2 = 150. The margin is wide because the line is centred
        // as a whole, and the ink of an "x" does not fill its height evenly.
        EXPECT_NEAR((ink.bottom + ink.top) / 2, 150, 0.25f * 40);
        EXPECT_EQ(ink.lines.size(), 1u);
    }
}

TEST_F(InterfaceDrawListTest, LongTextBreaksAtSpacesAndAtNewLines) {
    LoadObjects(
        Canvas("UI", Element("Wrapped", {100, 100, 200, 300},
                             R"({"type": "Text", "text": "xx xx xx xx xx xx", "fontSize": 40})") +
                         "," +
                         Element("Broken", {600, 100, 400, 300},
                                 R"({"type": "Text", "text": "xx\nxx", "fontSize": 40})")));
    const auto& quads = Draw();
    // Six words of two letters and two more words make 12 + 4 = 16 quads; spaces and line breaks
    // produce none. The first 12 belong to the first label because elements are drawn in hierarchy
    // order.
    ASSERT_EQ(quads.size(), 16u);
    Ink wrapped = InkOf({quads.begin(), quads.begin() + 12});
    EXPECT_GT(wrapped.lines.size(), 1u);
    // The limit is the box width plus 8 units of glyph margin on each side, as quads reach beyond
    // the ink they show.
    EXPECT_LT(wrapped.right - wrapped.left, 200 + 0.4f * 40);
    EXPECT_NEAR((wrapped.bottom + wrapped.top) / 2, 250, 0.25f * 40);
    Ink broken = InkOf({quads.begin() + 12, quads.end()});
    ASSERT_EQ(broken.lines.size(), 2u);
    // Font measures are in the font's own units; dividing by the em size and multiplying by 40
    // brings them to canvas units.
    float lineHeight = GetFont().LineHeight() / GetFont().Data().emSize * 40;
    // The set is sorted, so its ends are the lowest and highest line. A tolerance of 1 is needed
    // because both were rounded to whole units.
    EXPECT_NEAR(*broken.lines.rbegin() - *broken.lines.begin(), lineHeight, 1);
}

TEST_F(InterfaceDrawListTest, AnOutlineIsDrawnUnderTheWholeText) {
    LoadObjects(Canvas("UI", Element("Label", {100, 100, 400, 100},
                                     R"({"type": "Text", "text": "abc", "fontSize": 40,
                                        "color": [1, 1, 0, 1], "outline": [0, 0, 0, 1]})")));
    const auto& quads = Draw();
    // Three letters are drawn twice. All the outlines come before all the fills; going letter by
    // letter, the outline of "b" could cover part of the finished "a".
    ASSERT_EQ(quads.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(quads[i].colour, (Color{0, 0, 0, 1})) << i;
        EXPECT_EQ(quads[i + 3].colour, (Color{1, 1, 0, 1})) << i;
        // The same glyph, thresholded further out.
        EXPECT_EQ(quads[i].rect, quads[i + 3].rect);
        // A lower threshold on the distance field accepts points further from the glyph's centre,
        // which makes the same quad show a thicker shape.
        EXPECT_LT(quads[i].edge, quads[i + 3].edge);
    }
}

struct ExtentCase {
    const char* name;
    const char* text;
    TextAlign align;
    Rect box;
    bool widerThanBox;
};

// The page's layout check sees a text where its lines are drawn: the extent spans the drawn
// glyphs (give or take their distance-field margin) however the text is aligned or broken, and
// also when it is too long for its box.
TEST(TextExtentTest, SpansTheLinesAsDrawn) {
    const Font font(TheBakedFont());
    const float size = 40, slack = 0.2f * size;
    const float lineHeight = font.LineHeight() / font.Data().emSize * size;
    const float lineGap = font.Data().lineGap / font.Data().emSize * size;
    // The last case is one word without spaces, so it cannot wrap and has to run past its 100-unit
    // box; the extent must report that overflow and not stop at the box.
    const ExtentCase cases[] = {
        {"left", "xxxx", TextAlign::Left, {100, 100, 400, 100}, false},
        {"centred", "xxxx", TextAlign::Center, {100, 100, 400, 100}, false},
        {"right", "xxxx", TextAlign::Right, {100, 100, 400, 100}, false},
        {"wrapped at spaces", "xx xx xx xx xx xx", TextAlign::Center, {100, 100, 200, 300}, false},
        {"broken at a new line", "xx\nxxxx", TextAlign::Right, {600, 100, 400, 300}, false},
        {"a word longer than its box", "xxxxxxxx", TextAlign::Center, {600, 400, 100, 60}, true},
    };
    // Maps the 1440 x 720 canvas to clip space, so that InkOf, which reverses exactly this
    // mapping, gives back canvas units that can be compared with the extent.
    const ClipMapping toClip{{2.0f / 1440, 2.0f / 720}, {-1, -1}};
    for (const ExtentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextRun run;
        run.text = c.text;
        run.size = size;
        run.align = c.align;
        run.box = c.box;
        run.colour = {1, 1, 1, 1};
        std::vector<Quad> quads;
        AppendText(quads, font, run, toClip);
        ASSERT_FALSE(quads.empty());
        const Ink ink = InkOf(quads);
        const Rect extent = TextExtent(font, run);
        EXPECT_NEAR(extent.x, ink.left, slack);
        EXPECT_NEAR(extent.x + extent.w, ink.right, slack);
        // Vertically the ink only has to lie inside the extent, because an "x" is lower than its
        // line; horizontally both sides must match.
        EXPECT_GE(ink.bottom, extent.y - slack);
        EXPECT_LE(ink.top, extent.y + extent.h + slack);
        // The gap lies between lines, so the last line has none: two lines measure two line
        // heights less one gap.
        EXPECT_NEAR(extent.h, ink.lines.size() * lineHeight - lineGap, 1e-3f);
        // Holds for the word that overflows as well: the block of lines is centred upright in its
        // box whatever its width.
        EXPECT_NEAR(extent.y + extent.h / 2, c.box.y + c.box.h / 2, 1e-3f);
        EXPECT_EQ(extent.w > c.box.w, c.widerThanBox);
    }
}

}  // namespace
}  // namespace korvana::testing
