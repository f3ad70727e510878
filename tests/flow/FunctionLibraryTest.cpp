// The small timed routines: one step per frame with the first at once, the end value written
// exactly, the end one frame later, long frames, stopping, and the delayed calls.
#include "flow/FunctionLibrary.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/EngineFixture.hpp"
#include "support/CaseName.hpp"

namespace korvana::testing {
namespace {

class FunctionLibraryTest : public ::testing::Test, public EngineFixture {
  protected:
    FunctionLibraryTest() {
        Load(R"({"objects": [
            {"name": "Owner"},
            {"name": "Sub", "position": [1, 2], "scale": [1, 1],
             "components": [{"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 1]}]}
        ]})");
        sub = &Object("Sub");
        owner = &Object("Owner");
    }

    void Start(Routine routine) { scene.Routines().Start(owner, std::move(routine)); }
    bool Running() { return scene.Routines().Count() > 0; }
    Vec2 SubXY() const {
        Vec3 p = sub->transform().Position();
        return {p.x, p.y};
    }

    GameObject* sub = nullptr;
    GameObject* owner = nullptr;
};

TEST_F(FunctionLibraryTest, MoveWritesAboutThirtyPointsInHalfASecondEndingExactlyAtTheTarget) {
    Frame();
    Start(FunctionLibrary::MoveElementBy(sub, {0.4f, 0.2f}, 0.5f));
    std::vector<Vec2> written{SubXY()};  // the first step writes at once
    int framesRunning = 0;
    while (Running() && framesRunning < 100) {
        Frame();
        ++framesRunning;
        if (!(SubXY() == written.back()))
            written.push_back(SubXY());
    }
    EXPECT_GE(written.size(), 29u);
    EXPECT_LE(written.size(), 32u);
    EXPECT_EQ(written.back(), (Vec2{1.4f, 2.2f}));  // start + amount, exactly
    // The routine outlives its last write by exactly one frame, without touching the object.
    EXPECT_EQ(framesRunning, static_cast<int>(written.size()));
    for (size_t i = 1; i < written.size(); ++i) {
        EXPECT_GT(written[i].x, written[i - 1].x) << "point " << i;
    }
}

// A frame longer than the routine finishes it in one step at exactly the end value, and the
// routine is gone in the next frame.
struct LongFrameCase {
    const char* name;
    std::function<Routine(GameObject&)> make;
    std::function<bool(GameObject&)> atEnd;
};

void PrintTo(const LongFrameCase& c, std::ostream* out) {
    *out << c.name;
}

class LongFrameTest : public FunctionLibraryTest,
                      public ::testing::WithParamInterface<LongFrameCase> {};

TEST_P(LongFrameTest, FinishesInOneStepAtTheEndValue) {
    Frame(1.0f);  // the frame in which the routine starts lasts a whole second
    Start(GetParam().make(*sub));
    EXPECT_TRUE(GetParam().atEnd(*sub));
    EXPECT_TRUE(Running());
    Frame(1.0f);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(GetParam().atEnd(*sub));
}

INSTANTIATE_TEST_SUITE_P(
    Routines, LongFrameTest,
    ::testing::Values(
        LongFrameCase{"Move",
                      [](GameObject& go) {
                          return FunctionLibrary::MoveElementBy(&go, {-3, 0.5f}, 0.25f);
                      },
                      [](GameObject& go) {
                          return go.transform().localPosition == Vec3{-2, 2.5f, 0};
                      }},
        LongFrameCase{"Scale",
                      [](GameObject& go) {
                          return FunctionLibrary::ScaleTo(&go, {0.5f, 2}, 0.25f);
                      },
                      [](GameObject& go) {
                          return go.transform().localScale == Vec3{0.5f, 2, 0};
                      }},
        LongFrameCase{
            "Fade",
            [](GameObject& go) {
                return FunctionLibrary::FadeScreen(go.GetComponent<SpriteRenderer>(), 0.25f, 0.1f);
            },
            [](GameObject& go) {
                return go.GetComponent<SpriteRenderer>()->color == Color{0.2f, 0.4f, 0.6f, 0.1f};
            }}),
    CaseName());

TEST_F(FunctionLibraryTest, ScaleToZeroThenBackStartsFromZero) {
    Frame();
    Start(FunctionLibrary::ScaleTo(sub, {0, 0}, 0.25f));
    Frames(20);
    EXPECT_EQ(sub->transform().localScale, (Vec3{0, 0, 0}));
    Start(FunctionLibrary::ScaleTo(sub, {1, 1}, 0.25f));
    // Halfway through the way back the scale is half of 1, not half of something else.
    Frames(6);
    EXPECT_NEAR(sub->transform().localScale.x, 0.5f, 0.05f);
    Frames(20);
    EXPECT_EQ(sub->transform().localScale, (Vec3{1, 1, 0}));
}

TEST_F(FunctionLibraryTest, SwitchesStateOnlyOnceTheTimeHasPassedNeverInTheFirstStep) {
    Frame();
    Start(FunctionLibrary::ChangeEnabledState(sub, false, 0.001f));
    EXPECT_TRUE(sub->ActiveSelf());  // progress is already past 1, but the test comes first
    Frame();
    EXPECT_FALSE(sub->ActiveSelf());

    Start(FunctionLibrary::ChangeEnabledState(sub, true, 0.5f));
    Frames(28);
    EXPECT_FALSE(sub->ActiveSelf());
    Frames(4);
    EXPECT_TRUE(sub->ActiveSelf());
}

TEST_F(FunctionLibraryTest, DelayedCallFiresOnceAfterTheDelay) {
    int calls = 0;
    Start(FunctionLibrary::CallWithDelay([&calls] { ++calls; }, 0.75f));
    Frames(44);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(120);
    EXPECT_EQ(calls, 1);
}

TEST_F(FunctionLibraryTest, AStoppedOwnerNeverCallsBack) {
    int calls = 0;
    Start(FunctionLibrary::CallWithDelay([&calls] { ++calls; }, 0.5f));
    Start(FunctionLibrary::CallWithDelay([&calls](int n) { calls += n; }, 5, 0.5f));
    Frames(20);
    scene.Routines().StopAll(owner);
    Frames(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(FunctionLibraryTest, IntArgumentIsTheValueGivenAtCreation) {
    int distance = 412;
    std::vector<int> received;
    Start(FunctionLibrary::CallWithDelay([&received](int d) { received.push_back(d); }, distance,
                                         2.5f));
    distance = 9000;  // the world keeps moving after the call was made
    Frames(180);
    EXPECT_EQ(received, (std::vector<int>{412}));
}

TEST_F(FunctionLibraryTest, NullTargetsMakeNoRoutine) {
    Start(FunctionLibrary::MoveElementBy(nullptr, {1, 1}, 0.5f));
    Start(FunctionLibrary::ScaleTo(nullptr, {1, 1}, 0.5f));
    Start(FunctionLibrary::ChangeEnabledState(nullptr, true, 0.5f));
    Start(FunctionLibrary::FadeScreen(nullptr, 0.5f, 0));
    EXPECT_FALSE(Running());
    Frames(60);
}

}  // namespace
}  // namespace korvana::testing
