// The shipped scene on a screen that changes shape (a window resized, a page going full
// screen): the submarine and the hangar keep to the places fitted to the new shape, whether
// the change comes at home, during the submarine's run-up or later in a run. The submarine
// used to come back to the place fitted for the screen it was created on, and a run-up under
// way undid the fitting, so at 4:3 after a 21:9 start it touched the left edge.
#include <gtest/gtest.h>

#include "app/Buttons.hpp"
#include "presentation/ResolutionManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/CaseName.hpp"
#include "support/TestGame.hpp"

namespace korvana::testing {
namespace {

constexpr ScreenInfo kWide{882, 378};     // 21:9
constexpr ScreenInfo kTablet{1024, 768};  // 4:3
// Where the scene lays them out for an aspect of 1.28, and the run-up's sideways step.
constexpr float kSubmarineX = -3.7f;
constexpr float kHangarX = -4.6f;
constexpr float kRunUpX = 0.4f;

enum class Moment { AtHome, InTheRunUp, LaterInARun };

struct ShapeChange {
    const char* name;
    ScreenInfo from;
    ScreenInfo to;
    Moment when;
};

class ShapeChangeTest : public ::testing::TestWithParam<ShapeChange> {
  protected:
    float Fitted(float laidOut) const {
        return laidOut * GetParam().to.Aspect() / ResolutionManager::kDesignAspect;
    }
    float SubmarineX() { return g.First<PlayerManager>()->gameObject().transform().Position().x; }
    float HangarX() { return g.Object("World/HangarBerth/Hangar").transform().Position().x; }
    void Tap(const std::string& handler) {
        ASSERT_EQ(PressButton(g.GetScene(), handler), PressResult::Pressed) << handler;
    }
    void Reshape() {
        g.GetScene().screen = GetParam().to;
        g.Frames(2);  // seen, then fitted
    }

    TestGame g;
};

TEST_P(ShapeChangeTest, TheSubmarineAndTheHangarKeepToTheirFittedPlaces) {
    const ShapeChange& c = GetParam();
    g.GetScene().screen = c.from;
    g.LoadFile(DefaultScenePath());
    g.Frames(3);
    if (c.when == Moment::AtHome)
        Reshape();
    Tap("GUIManager.PlayTrigger");
    g.Frames(10);
    if (c.when == Moment::InTheRunUp)
        Reshape();
    g.Seconds(1.5);
    if (c.when == Moment::LaterInARun)
        Reshape();
    EXPECT_NEAR(SubmarineX(), Fitted(kSubmarineX) + kRunUpX, 1e-3f) << "in the run";

    Tap("GUIManager.PauseButton");
    g.Seconds(0.5);
    Tap("GUIManager.QuitToMain");
    g.Seconds(1.2);
    EXPECT_NEAR(SubmarineX(), Fitted(kSubmarineX), 1e-3f) << "back home";
    EXPECT_NEAR(HangarX(), Fitted(kHangarX), 1e-3f) << "back home";

    Tap("GUIManager.PlayTrigger");
    g.Seconds(1.0);
    Tap("GUIManager.PauseButton");
    g.Seconds(0.5);
    Tap("GUIManager.Retry");
    g.Seconds(1.0);
    EXPECT_NEAR(SubmarineX(), Fitted(kSubmarineX) + kRunUpX, 1e-3f) << "after a retry";
}

INSTANTIATE_TEST_SUITE_P(Moments, ShapeChangeTest,
                         ::testing::Values(ShapeChange{"wide_to_tablet_at_home", kWide, kTablet,
                                                       Moment::AtHome},
                                           ShapeChange{"wide_to_tablet_in_the_run_up", kWide,
                                                       kTablet, Moment::InTheRunUp},
                                           ShapeChange{"tablet_to_wide_later_in_a_run", kTablet,
                                                       kWide, Moment::LaterInARun}),
                         CaseName());

}  // namespace
}  // namespace korvana::testing
