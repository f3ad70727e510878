// The world pass of the draw list: where sprites land, the order they are drawn in, tiling,
// particles, world text, and what is left out.
#include <gtest/gtest.h>

#include <cmath>

#include "render/DrawListFixture.hpp"

namespace korvana::testing {
namespace {

// Wraps the listed objects in a complete scene. It names three sorting layers from back to front
// and puts the shared camera first, so that camera is created before anything a test adds. The
// objects text is pasted in after a comma, so it must hold at least one object, with commas
// between several.
std::string Scene(const std::string& objects) {
    return R"({"sortingLayers": ["Back", "Default", "Front"], "objects": [)" +
           std::string(DrawListFixture::kCamera) + "," + objects + "]}";
}

// Tests that check one scene use the inherited fixture. Those that run a table of cases build a
// fresh DrawListFixture for each case, so no object from one case can show up in the list of the
// next.
class WorldDrawListTest : public ::testing::Test, public DrawListFixture {};

struct PlacementCase {
    const char* name;
    const char* sprite;
    const char* object;
    // The order follows the sprite's own corners, not the screen's. A turned or mirrored sprite
    // therefore keeps its bottom left in slot 0, wherever that lands in the view.
    std::array<Vec2, 4> corners;  // clip space: bottom left, bottom right, top right, top left
};

TEST_F(WorldDrawListTest, SpritesSitAtTheirWorldTransformAndPivot) {
    // The shared camera shows 20 by 10 units, so clip x is world x / 10 and clip y is world y / 5.
    // The ship is 2 by 1 units about its centre: at (2, 1) it spans 1 to 3 across and 0.5 to 1.5
    // up, which gives 0.1 to 0.3 both ways. In the parent case the child lands at (1, 2), as its
    // offset (1, 0) is doubled, turned to (0, 2) and moved by (1, 0). Its bottom left corner then
    // falls at (2, 0), or 0.2 and 0 in clip space.
    const PlacementCase cases[] = {
        {"plain",
         "ship",
         R"({"name": "S", "position": [2, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         {{{0.1f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.3f}, {0.1f, 0.3f}}}},
        {"scaled",
         "ship",
         R"({"name": "S", "scale": [2, 3], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         {{{-0.2f, -0.3f}, {0.2f, -0.3f}, {0.2f, 0.3f}, {-0.2f, 0.3f}}}},
        {"rotated",
         "ship",
         R"({"name": "S", "rotation": 90, "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         {{{0.05f, -0.2f}, {0.05f, 0.2f}, {-0.05f, 0.2f}, {-0.05f, -0.2f}}}},
        {"pivot at the bottom left",
         "post",
         R"({"name": "S", "position": [3, -1], "components": [
            {"type": "SpriteRenderer", "sprite": "post"}]})",
         {{{0.3f, -0.2f}, {0.4f, -0.2f}, {0.4f, 0.2f}, {0.3f, 0.2f}}}},
        {"mirrored",
         "ship",
         R"({"name": "S", "position": [2, 1], "components": [
            {"type": "SpriteRenderer", "sprite": "ship", "flipX": true}]})",
         {{{0.3f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.3f}, {0.3f, 0.3f}}}},
        {"inside a turned and scaled parent",
         "ship",
         R"({"name": "P", "position": [1, 0],
            "rotation": 90, "scale": [2, 2], "children": [{"name": "S", "position": [1, 0],
            "components": [{"type": "SpriteRenderer", "sprite": "ship"}]}]})",
         {{{0.2f, 0.0f}, {0.2f, 0.8f}, {0.0f, 0.8f}, {0.0f, 0.0f}}}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawListFixture f;
        f.Load(Scene(c.object));
        const auto& quads = f.Draw();
        // Stops here if the sprite is missing, since the loop below reads quads[0].
        ASSERT_EQ(quads.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quads[0].corners[i].position.x, c.corners[i].x, 1e-5f) << "corner " << i;
            EXPECT_NEAR(quads[0].corners[i].position.y, c.corners[i].y, 1e-5f) << "corner " << i;
        }
        // The transform and the mirroring act on the corners alone, so the atlas rectangle stays
        // that of the named sprite, even with flipX.
        EXPECT_EQ(quads[0].rect, AtlasRect(f.SpriteNamed(c.sprite)));
    }
}

TEST_F(WorldDrawListTest, TheCameraCentresTheViewAndTheScreenSetsItsWidth) {
    // Half the height is the orthographic size, 5, and half the width is 5 * 2000 / 500 = 20. The
    // ship's half width of 1 becomes 1 / 20 = 0.05 and its half height of 0.5 becomes 0.5 / 5 =
    // 0.1.
    scene.screen = {2000, 500};  // twice as wide: the view is 40 x 10 units
    // Written out in full rather than through Scene, because this camera has to stand away from
    // the origin. The ship shares its position, so its bounds must come out even about zero.
    Load(R"({"objects": [
        {"name": "Camera", "position": [10, 0], "components": [
            {"type": "Camera", "orthographicSize": 5}]},
        {"name": "S", "position": [10, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]}]})");
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    QuadBounds b = Bounds(quads[0]);
    EXPECT_NEAR(b.min.x, -0.05f, 1e-5f);
    EXPECT_NEAR(b.max.x, 0.05f, 1e-5f);
    EXPECT_NEAR(b.min.y, -0.1f, 1e-5f);
    EXPECT_NEAR(b.max.y, 0.1f, 1e-5f);
}

// The red channel serves as each object's label, so the list can be checked as a row of numbers.
// Back comes first: C at -1, then B, F and G, which tie at 5 and fall back to creation order. D
// and E name no layer and land between Back and Front, and A comes last although it was created
// first.
TEST_F(WorldDrawListTest, DrawsInLayerThenOrderThenCreationOrder) {
    Load(Scene(R"(
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.1, 1, 1, 1], "sortingLayer": "Front"}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.2, 1, 1, 1], "sortingLayer": "Back", "sortingOrder": 5}]},
        {"name": "C", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.3, 1, 1, 1], "sortingLayer": "Back", "sortingOrder": -1}]},
        {"name": "D", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.4, 1, 1, 1]}]},
        {"name": "E", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.5, 1, 1, 1]}]},
        {"name": "F", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.6, 1, 1, 1], "sortingLayer": "Back", "sortingOrder": 5}]},
        {"name": "G", "components": [{"type": "ParticleEffect", "burst": 1, "speed": [0, 0],
            "playOnAwake": true, "startColor": [0.7, 1, 1, 1], "endColor": [0.7, 1, 1, 1],
            "sortingLayer": "Back", "sortingOrder": 5}]})"));
    Frame();
    // The particle of G (0.7) sorts among the sprites by the same three keys, so it stands between
    // F and the Default layer and not in a pass of its own.
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{0.3f, 0.2f, 0.6f, 0.7f, 0.4f, 0.5f, 0.1f}));
    // A change of order takes effect in the next frame's list.
    Object("A").GetComponent<SpriteRenderer>()->SetSortingLayer("Back");
    // Both keys change, and -5 puts A below C, which had been the lowest in Back at -1.
    Object("A").GetComponent<SpriteRenderer>()->sortingOrder = -5;
    EXPECT_EQ(Draw().front().colour.r, 0.1f);
}

// The list knows its renderers from when they were added, not from a search: one added later
// to an earlier object still takes that object's place, and a copy made in play is drawn.
TEST_F(WorldDrawListTest, RenderersAddedInPlayKeepCreationOrder) {
    Load(Scene(R"(
        {"name": "A"},
        {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [0.2, 1, 1, 1]}]})"));
    // A was created before B but gets its renderer after B has one. Sorting by the age of the
    // renderer would give 0.2 before 0.1.
    auto& late = Object("A").AddComponent<SpriteRenderer>();
    late.sprite = &SpriteNamed("ship");
    late.color = {0.1f, 1, 1, 1};
    // Only the red of the copy is changed. Its sprite and the rest of its colour come from B, and
    // as the newest object it is drawn last.
    scene.Instantiate(Object("B"), nullptr).GetComponent<SpriteRenderer>()->color.r = 0.3f;
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

// Opaque quads at the bottom of the list are drawn without blending, and one that covers the
// whole view spares the clear; the white sprite is opaque, the others are painted empty.
TEST_F(WorldDrawListTest, CountsTheOpaqueBottomAndWhetherItCoversTheView) {
    // Builds the JSON of one object. The place text goes straight after the opening brace and is
    // followed by a comma, so it must hold at least one member.
    auto sprite = [](const std::string& place, const std::string& colour,
                     const std::string& name = kWhiteSpriteName) {
        return "{" + place + R"(, "components": [{"type": "SpriteRenderer", "sprite": ")" + name +
               R"(", "color": )" + colour + "}]}";
    };
    // The view is 20 by 10 units, so the full scale covers it as long as the white sprite is at
    // least 0.05 units on each side: 400 * 0.05 = 20 and 200 * 0.05 = 10.
    const std::string full = R"("scale": [400, 200])", small = R"("scale": [40, 40])";
    const std::string solid = "[1, 1, 1, 1]";
    struct Case {
        const char* name;
        std::string objects;
        // Counts opaque quads from the bottom up and ends at the first one that needs blending.
        // Glass under a covering quad therefore gives 0, though the quad above it is opaque.
        size_t opaqueLead;
        // True if a quad within that opaque lead fills the view. It need not be the lowest one:
        // with a small quad under a full one the lead is 2 and the view is covered.
        bool covers;
    };
    // Opacity takes both the sprite and its colour. An alpha of 0.99 is enough to end the lead,
    // and so is the ship's empty picture in solid white, though at scale 10 it measures 20 by 10
    // and would fill the view exactly. The turned quad still counts as opaque but is not taken as
    // covering.
    const Case cases[] = {
        {"covering", sprite(full, solid), 1, true},
        {"covering, then glass", sprite(full, solid) + "," + sprite(small, "[1, 1, 1, 0.5]"), 1,
         true},
        {"the second of two covers", sprite(small, solid) + "," + sprite(full, solid), 2, true},
        {"glass under a covering one", sprite(small, "[1, 1, 1, 0.5]") + "," + sprite(full, solid),
         0, false},
        {"too small to cover", sprite(small, solid), 1, false},
        {"see-through colour", sprite(full, "[1, 1, 1, 0.99]"), 0, false},
        {"see-through sprite", sprite(R"("scale": [10, 10])", solid, "ship"), 0, false},
        {"turned", sprite(R"("scale": [400, 400], "rotation": 30)", solid), 1, false},
    };
    for (const Case& c : cases) {
        DrawListFixture f;
        f.Load(Scene(c.objects));
        f.Draw();
        EXPECT_EQ(f.List().OpaqueLead(), c.opaqueLead) << c.name;
        EXPECT_EQ(f.List().CoversScreen(), c.covers) << c.name;
    }
}

TEST_F(WorldDrawListTest, MaterialOffsetAndScaleTileInsideTheSpritesRectangle) {
    Load(Scene(R"(
        {"name": "Tiled", "components": [{"type": "SpriteRenderer", "sprite": "tile",
            "textureOffset": [0.25, 0.5], "textureScale": [3, 1]}]},
        {"name": "Plain", "components": [{"type": "SpriteRenderer", "sprite": "ship"}]})"));
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    // Both objects share a layer and an order, so the tiled one, created first, is quad 0.
    const Quad& tiled = quads[0];
    EXPECT_EQ(tiled.kind, QuadKind::Tiled);
    // The repeats do not widen the rectangle. The quad keeps the tile's own place in the atlas,
    // and only st runs past 0 to 1.
    EXPECT_EQ(tiled.rect, AtlasRect(SpriteNamed("tile")));
    // Offset and scale act with v upwards; st runs downwards like the atlas.
    const std::array<Vec2, 4> st{{{0.25f, 0.5f}, {3.25f, 0.5f}, {3.25f, -0.5f}, {0.25f, -0.5f}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tiled.corners[i].st.x, st[i].x) << "corner " << i;
        EXPECT_FLOAT_EQ(tiled.corners[i].st.y, st[i].y) << "corner " << i;
    }
    EXPECT_EQ(quads[1].kind, QuadKind::Sprite);
    // An untiled sprite spans its rectangle exactly once, and as st runs downwards its bottom left
    // is (0, 1).
    EXPECT_EQ(quads[1].corners[0].st, (Vec2{0, 1}));
    EXPECT_EQ(quads[1].corners[2].st, (Vec2{1, 0}));
}

TEST_F(WorldDrawListTest, LeavesOutWhatIsHiddenOrOutOfView) {
    // Each object but the first is left out for one reason of its own: inactive, disabled, under
    // an inactive parent, 50 units out where the view ends at 10, without a sprite, or with no
    // text. The reds differ, so a sprite that slips in can be told by its number.
    Load(Scene(R"(
        {"name": "Shown", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "color": [1, 1, 1, 1]}]},
        {"name": "Inactive", "active": false, "components": [{"type": "SpriteRenderer",
            "sprite": "ship", "color": [0.2, 1, 1, 1]}]},
        {"name": "Disabled", "components": [{"type": "SpriteRenderer", "sprite": "ship",
            "enabled": false, "color": [0.3, 1, 1, 1]}]},
        {"name": "Parent", "active": false, "children": [{"name": "Child", "components": [
            {"type": "SpriteRenderer", "sprite": "ship", "color": [0.4, 1, 1, 1]}]}]},
        {"name": "FarAway", "position": [50, 0], "components": [{"type": "SpriteRenderer",
            "sprite": "ship", "color": [0.5, 1, 1, 1]}]},
        {"name": "NoSprite", "components": [{"type": "SpriteRenderer",
            "color": [0.6, 1, 1, 1]}]},
        {"name": "Silent", "components": [{"type": "WorldText", "text": ""}]})"));
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{1}));
    // The child was never switched off itself, so waking the parent is enough to bring it into the
    // list.
    Object("Parent").SetActive(true);
    Object("Shown").SetActive(false);
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{0.4f}));
    // Switched on again, it takes its place by creation, under the later child.
    Object("Shown").SetActive(true);
    EXPECT_EQ(Reds(Draw()), (std::vector<float>{1, 0.4f}));
}

// What the first frame waits for: a sprite counts as drawn only if some of it reaches the
// screen, with some area and some colour.
TEST_F(WorldDrawListTest, TellsWhetherItDrawsASprite) {
    struct Case {
        const char* name;
        const char* object;
        bool drawn;
    };
    // The ship is 2 units wide and the view ends at x = 10. At 10 it spans 9 to 11 and is half
    // seen; at 11.5 it starts at 10.5 and is wholly outside. In the last case something is drawn,
    // but it is the post, so the answer for the ship must still be no.
    const Case cases[] = {
        {"in view", R"({"name": "S", "components": [{"type": "SpriteRenderer",
            "sprite": "ship"}]})",
         true},
        {"half past the right edge", R"({"name": "S", "position": [10, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         true},
        {"just past the right edge", R"({"name": "S", "position": [11.5, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         false},
        {"scaled to nothing", R"({"name": "S", "scale": [0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "ship"}]})",
         false},
        {"wholly transparent", R"({"name": "S", "components": [{"type": "SpriteRenderer",
            "sprite": "ship", "color": [1, 1, 1, 0]}]})",
         false},
        {"another sprite", R"({"name": "S", "components": [{"type": "SpriteRenderer",
            "sprite": "post"}]})",
         false},
    };
    for (const Case& c : cases) {
        DrawListFixture f;
        f.Load(Scene(c.object));
        f.Draw();
        EXPECT_EQ(f.List().Draws(f.SpriteNamed("ship")), c.drawn) << c.name;
    }
}

TEST_F(WorldDrawListTest, ParticlesGrowAndChangeColourOverTheirLife) {
    // One particle with no speed and no further emission, so the list holds a single quad that
    // stays where the object is.
    Load(Scene(R"({"name": "Fx", "position": [1, 1], "components": [{"type": "ParticleEffect",
        "burst": 1, "maxParticles": 4, "rate": 0, "lifetime": [1, 1], "speed": [0, 0],
        "size": [0.2, 0.6], "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0.5],
        "playOnAwake": true}]})"));
    Frames(30);  // half of its life
    const auto& quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    const Quad& q = quads[0];
    // Undoes the projection of the 20 by 10 view. Lengths must be measured in world units, as a
    // square 0.4 wide is 0.04 across but 0.08 high in clip space.
    auto world = [](Vec2 clip) { return Vec2{clip.x * 10, clip.y * 5}; };
    Vec2 a = world(q.corners[0].position), b = world(q.corners[1].position);
    Vec2 c = world(q.corners[2].position);
    // Halfway from 0.2 to 0.6 is 0.4. The length of the edge is measured rather than the bounds,
    // so the check holds whichever way the square is turned.
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 0.4f, 1e-3f);
    EXPECT_NEAR(std::hypot(c.x - b.x, c.y - b.y), 0.4f, 1e-3f);
    // Corners 0 and 2 are opposite, so their midpoint is the centre of the particle.
    EXPECT_NEAR((a.x + c.x) / 2, 1.0f, 1e-4f);
    EXPECT_NEAR((a.y + c.y) / 2, 1.0f, 1e-4f);
    // Each channel is halfway between start and end: red from 1 to 0, blue from 0 to 1, and alpha
    // from 1 to 0.5, which gives 0.75.
    EXPECT_NEAR(q.colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(q.colour.b, 0.5f, 1e-3f);
    EXPECT_NEAR(q.colour.a, 0.75f, 1e-3f);
    // No sprite: a plain square of the atlas's white.
    EXPECT_EQ(q.rect, AtlasRect(White()));
}

TEST_F(WorldDrawListTest, WorldTextIsCentredOnItsObject) {
    Load(Scene(R"({"name": "Label", "position": [2, -1], "components": [{"type": "WorldText",
        "text": "+10", "fontSize": 1, "color": [1, 1, 0, 1]}]})"));
    const auto& quads = Draw();
    // One quad for each character of "+10".
    ASSERT_EQ(quads.size(), 3u);
    // The limits start inside out, so the first glyph replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const Quad& q : quads) {
        EXPECT_EQ(q.kind, QuadKind::Glyph);
        QuadBounds b = Bounds(q);
        left = std::min(left, b.min.x * 10);
        right = std::max(right, b.max.x * 10);
        bottom = std::min(bottom, b.min.y * 5);
        top = std::max(top, b.max.y * 5);
    }
    // The box is taken round the glyph quads, which need not sit evenly about the text's centre,
    // so the tolerances are wide, and wider in height than across.
    EXPECT_NEAR((left + right) / 2, 2.0f, 0.1f);
    EXPECT_NEAR((bottom + top) / 2, -1.0f, 0.15f);
    EXPECT_GT(right - left, 1.0f);  // three characters of about half an em each
}

TEST_F(WorldDrawListTest, ASteadySceneIsListedIntoTheSameStorage) {
    Load(Scene(R"({"name": "S", "components": [{"type": "SpriteRenderer", "sprite": "ship"}]},
                  {"name": "T", "components": [{"type": "WorldText", "text": "Hi"}]})"));
    // Only the address is kept and compared. If a later frame made the list allocate again, the
    // pointer would differ, even with the same quads in it.
    const Quad* storage = Draw().data();
    const size_t count = Draw().size();
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Draw().data(), storage);
        EXPECT_EQ(Draw().size(), count);
    }
}

}  // namespace
}  // namespace korvana::testing
