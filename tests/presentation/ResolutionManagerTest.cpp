// Fitting the scene, laid out for an aspect of 1.28, to the screen: widths, x positions and
// the sand's tiling follow the aspect; nothing vertical changes.
#include "presentation/ResolutionManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/TestGame.hpp"

namespace korvana {
namespace {

using testing::TestGame;

// Laid out: a width of 2, an x of 5, a sand tiling of 3; "Both" is in both lists.
class FittedScene : public TestGame {
  public:
    FittedScene(int width, int height, bool checkEveryFrame) {
        // The size is set before Load because the first fit is made while the scene loads; without
        // checkEveryFrame it is the only size ever used.
        GetScene().screen = {width, height};
        Load(R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera"}]},
          {"name": "Wide", "position": [0, -1], "scale": [2, 0.5]},
          {"name": "Moved", "position": [5, 2]},
          {"name": "Both", "position": [5, 3], "scale": [2, 0.5]},
          {"name": "Sand", "components": [{"type": "SpriteRenderer", "textureScale": [3, 2]}]},
          {"name": "Fitter", "components": [{"type": "ResolutionManager",
             "toScale": ["Wide", "Both"], "toReposition": ["Moved", "Both"], "sand": "Sand",
             "checkEveryFrame": )" +
             std::string(checkEveryFrame ? "true" : "false") + "}]}]}");
    }

    // What every fitted value reads for a factor `f`; vertical values stay as laid out.
    void ExpectFitted(float factor) {
        // Covers the factors being written to six decimals. Values that fitting must leave alone
        // are compared exactly instead.
        const float tolerance = 1e-3f;
        const Transform& wide = Object("Wide").transform();
        EXPECT_NEAR(wide.localScale.x, 2 * factor, tolerance);
        EXPECT_EQ(wide.localScale.y, 0.5f);
        EXPECT_EQ(wide.Position().x, 0);
        EXPECT_NEAR(Object("Moved").transform().Position().x, 5 * factor, tolerance);
        EXPECT_EQ(Object("Moved").transform().Position().y, 2);
        // "Moved" is only in the reposition list, so its width must not follow the factor; "Both"
        // shows that the two lists also work together on one object.
        EXPECT_EQ(Object("Moved").transform().localScale.x, 1);
        EXPECT_NEAR(Object("Both").transform().localScale.x, 2 * factor, tolerance);
        EXPECT_NEAR(Object("Both").transform().Position().x, 5 * factor, tolerance);
        EXPECT_EQ(Object("Both").transform().Position().y, 3);
        const Vec2 tiling = Get<SpriteRenderer>("Sand")->textureScale;
        EXPECT_NEAR(tiling.x, 3 * factor, tolerance);
        // The scene gives a vertical tiling of 2, yet 1 is expected: the fit sets this value
        // rather than keeping the one laid out.
        EXPECT_EQ(tiling.y, 1);
    }
};

struct ScreenCase {
    const char* name;
    int width;
    int height;
    // For 1920 x 1080 the aspect is 1.777778, and divided by 1.28 that gives 1.388889, so a width
    // of 2 becomes about 2.778.
    float factor;  // aspect / 1.28
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ScreenFitting : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFitting, StretchesTheSceneSidewaysAtStartUp) {
    const ScreenCase& c = GetParam();
    FittedScene g(c.width, c.height, false);
    g.ExpectFitted(c.factor);
    EXPECT_NEAR(g.First<ResolutionManager>()->scaleFactor, c.factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Presentation, ScreenFitting,
                         ::testing::Values(ScreenCase{"LaidOut", 1280, 1000, 1.0f},
                                           ScreenCase{"Wide16by9", 1920, 1080, 1.388889f},
                                           ScreenCase{"Narrow4by3", 1024, 768, 1.041667f}));

TEST(ScreenFittingChanges, ARotationIsFittedOnTheFirstFrameTheNewSizeHolds) {
    // Three frames at an unchanged size must leave the first fit alone, so watching the screen
    // does not apply the factor again and again.
    FittedScene g(1920, 1080, true);
    g.Frames(3);
    g.ExpectFitted(1.388889f);

    g.GetScene().screen = {1024, 768};
    g.Frame();  // the change is seen
    g.ExpectFitted(1.388889f);
    // The size now equals that of the frame before, so it counts as settled. The new factor works
    // on the laid-out values: a width of 2 becomes 2.083, not 2 x 1.388889 x 1.041667 = 2.894.
    g.Frame();
    g.ExpectFitted(1.041667f);
    g.Frames(3);
    g.ExpectFitted(1.041667f);
}

TEST(ScreenFittingChanges, ASizeStillChangingWaitsUntilItSettles) {
    FittedScene g(1920, 1080, true);
    // Every frame here sees a width different from the one before, so the wait starts over each
    // time and the old fit stays. Only the frame after the loop sees 1024 x 768 twice running.
    for (int width : {1800, 1600, 1400, 1024}) {
        g.GetScene().screen = {width, 768};
        g.Frame();
        g.ExpectFitted(1.388889f);
    }
    g.Frame();
    g.ExpectFitted(1.041667f);
}

TEST(ScreenFittingChanges, AreIgnoredWhenTheScreenIsNotWatched) {
    FittedScene g(1920, 1080, false);
    g.GetScene().screen = {1024, 768};
    g.Frames(3);
    g.ExpectFitted(1.388889f);
}

}  // namespace
}  // namespace korvana
