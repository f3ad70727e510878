// The interface canvas on screens of every shape: as tall as its reference, as wide as the
// screen makes it, and never narrower than its minimum width, growing taller instead; a touch
// on an element's place on the screen lands on that element.
#include <gtest/gtest.h>

#include "platform/EngineFixture.hpp"
#include "platform/Ui.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

// A canvas with a 90-unit button in its top right corner, 20 units in from both edges.
constexpr const char* kScene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                 "minimumWidth": MINIMUM}],
   "children": [{"name": "Corner", "position": [-65, -65], "components": [
     {"type": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "size": [90, 90]},
     {"type": "Image"}, {"type": "Button"}]}]}]})";

struct Shape {
    const char* name;
    int width, height;
    float minimumWidth;
    float canvasWidth, canvasHeight;
};

class CanvasTest : public ::testing::TestWithParam<Shape> {};

TEST_P(CanvasTest, FitsTheScreenAndPlacesTouchesOnWhatTheyHit) {
    const Shape& shape = GetParam();
    testing::EngineFixture engine;
    std::string text = kScene;
    text.replace(text.find("MINIMUM"), 7, std::to_string(shape.minimumWidth));
    engine.Load(text);
    engine.scene.screen = {shape.width, shape.height};

    const Canvas& canvas = *engine.Object("UI").GetComponent<Canvas>();
    Rect area = canvas.CanvasRect();
    EXPECT_NEAR(area.w, shape.canvasWidth, 0.5f);
    EXPECT_NEAR(area.h, shape.canvasHeight, 0.5f);

    UiPlacement corner;
    ASSERT_TRUE(PlaceUiElement(engine.Object("UI/Corner"), corner));
    EXPECT_NEAR(corner.rect.x + corner.rect.w, area.w - 20, 0.5f);
    EXPECT_NEAR(corner.rect.y + corner.rect.h, area.h - 20, 0.5f);
    // The corner element's middle, in screen pixels from the top left, back on the canvas.
    float perUnit = 1 / canvas.ScreenScale();
    Vec2 onScreen{(area.w - 65) * perUnit, 65 * perUnit};
    Vec2 back = canvas.ScreenToCanvas(onScreen);
    EXPECT_NEAR(back.x, area.w - 65, 0.5f);
    EXPECT_NEAR(back.y, area.h - 65, 0.5f);
    EXPECT_TRUE(corner.rect.Contains(back));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasTest,
                         ::testing::Values(Shape{"reference", 1280, 720, 1280, 1280, 720},
                                           Shape{"desktop", 1920, 1080, 1280, 1280, 720},
                                           Shape{"wide_phone", 844, 390, 1280, 1558.2f, 720},
                                           Shape{"tablet_grows_taller", 1024, 768, 1280, 1280, 960},
                                           Shape{"tablet_without_minimum", 1024, 768, 0, 960, 720},
                                           Shape{"square_window", 600, 600, 1280, 1280, 1280}),
                         testing::CaseName());

}  // namespace
}  // namespace korvana
