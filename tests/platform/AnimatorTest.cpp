// Animators: each motion follows its own parameter, eased by its own curve.
#include <gtest/gtest.h>

#include <string>

#include "platform/Animator.hpp"
#include "platform/EngineFixture.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

struct EaseCase {
    const char* name;
    const char* ease;
    // Distance along x, in the units of the motion's move. The curve's value at 0.25, times 100.
    float moved;  // of 100, a quarter of the way through
};

class AnimatorEaseTest : public ::testing::TestWithParam<EaseCase> {};

// The case's curve name is spliced into the scene, so one scene serves all curves, then a single
// frame is compared with the expected distance.
TEST_P(AnimatorEaseTest, MovesAlongItsCurve) {
    const EaseCase& c = GetParam();
    testing::EngineFixture engine;
    std::string text = R"({"objects": [{"name": "Panel", "components": [{"type": "Animator",
        "motions": [{"parameter": "On", "seconds": 1, "move": [100, 0, 0], "ease": "EASE"}]}]}]})";
    // The search is case-sensitive, so it skips the lowercase "ease" key and replaces only the
    // capital placeholder. The name goes in raw and must not need JSON escaping.
    text.replace(text.find("EASE"), 4, c.ease);
    engine.Load(text);
    engine.Object("Panel").GetComponent<Animator>()->SetBool("On", true);
    // A quarter second of a one-second motion puts the curve at t = 0.25.
    engine.Frame(0.25f);
    EXPECT_NEAR(engine.Object("Panel").transform().localPosition.x, c.moved, 1e-4f);
}

// Smooth gives 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. The back figure equals 1 - 2.7 * 0.75³ +
// 1.7 * 0.75² = 0.8171875, already far ahead of linear's 0.25. A name that is no known curve must
// give the smooth figure.
INSTANTIATE_TEST_SUITE_P(Curves, AnimatorEaseTest,
                         ::testing::Values(EaseCase{"smooth", "smooth", 15.625f},
                                           EaseCase{"back_overshoots_early", "back", 81.71875f},
                                           EaseCase{"linear", "linear", 25},
                                           EaseCase{"unknown_is_smooth", "bouncy", 15.625f}),
                         testing::CaseName());

// A motion answers to its own parameter only, whether the animator lists that parameter or the
// motion alone names it.
TEST(AnimatorTest, EachMotionFollowsItsOwnParameter) {
    testing::EngineFixture engine;
    // With zero seconds a motion is complete after one frame, so each step below checks end
    // values.
    engine.Load(R"({"objects": [{"name": "Panel", "components": [{"type": "Animator",
        "parameters": ["Hidden", "Raised"],
        "motions": [{"parameter": "Raised", "seconds": 0, "move": [0, 10, 0]},
                    {"parameter": "Shown", "seconds": 0, "restAlpha": 0, "alpha": 1},
                    {"parameter": "Raised", "seconds": 0, "move": [3, 0, 0]}]}]}]})");
    GameObject& panel = engine.Object("Panel");
    Animator& animator = *panel.GetComponent<Animator>();
    // "Shown" is missing from the parameters list; only the second motion names it.
    EXPECT_TRUE(animator.HasParameter("Shown"));
    engine.Frame();
    EXPECT_EQ(panel.transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(animator.GroupAlpha(), 0);

    // No motion names "Hidden", so raising it must leave both position and alpha at rest.
    animator.SetBool("Hidden", true);
    engine.Frame();
    EXPECT_EQ(panel.transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(animator.GroupAlpha(), 0);

    animator.SetBool("Shown", true);
    engine.Frame();
    EXPECT_EQ(panel.transform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(animator.GroupAlpha(), 1);

    // Two motions share this parameter, and their moves add up: (0, 10, 0) + (3, 0, 0) = (3, 10,
    // 0).
    animator.SetBool("Raised", true);
    engine.Frame();
    EXPECT_EQ(panel.transform().localPosition, (Vec3{3, 10, 0}));
    EXPECT_TRUE(animator.GetBool("Raised"));
}

}  // namespace
}  // namespace korvana
