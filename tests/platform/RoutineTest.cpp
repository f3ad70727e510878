// Timed routines: first step at once, one step per frame, waits in game time, stopping.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/EngineFixture.hpp"

namespace korvana::testing {
namespace {

class RoutineTest : public ::testing::Test, public EngineFixture {
  protected:
    RoutineTest() {
        Load(R"({"objects": [{"name": "Owner"}]})");
        owner = &Object("Owner");
    }

    // Notes the frame of each step, `steps` times.
    Routine Counter(int steps) {
        for (int i = 0; i < steps; ++i) {
            frames.push_back(scene.Time().frameCount);
            co_await NextFrame{};
        }
    }
    Routine After(float seconds) {
        co_await WaitSeconds{seconds};
        frames.push_back(scene.Time().frameCount);
    }
    Routine AtEndOfFrame() {
        co_await EndOfFrame{};
        frames.push_back(-scene.Time().frameCount);
    }

    const void* owner = nullptr;
    std::vector<int64_t> frames;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOnePerFrame) {
    Frames(3);
    scene.Routines().Start(owner, Counter(3));
    EXPECT_EQ(frames, (std::vector<int64_t>{3}));
    Frames(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFrameThatReachesTheTime) {
    scene.Routines().Start(owner, After(0.5f));
    Frames(29);
    EXPECT_TRUE(frames.empty());
    Frame();
    EXPECT_EQ(frames, (std::vector<int64_t>{30}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheStepOfTheSameFrame) {
    scene.Routines().Start(owner, AtEndOfFrame());
    scene.Step(kDt);
    EXPECT_TRUE(frames.empty());
    scene.EndFrame();
    EXPECT_EQ(frames, (std::vector<int64_t>{-1}));
}

TEST_F(RoutineTest, StoppingByNameLeavesTheOthersAndStopAllEndsEveryOne) {
    int other = 0;
    scene.Routines().Start(owner, Counter(100), "Blink");
    scene.Routines().Start(&other, Counter(100), "Blink");
    scene.Routines().Start(owner, Counter(100), "Move");
    EXPECT_TRUE(scene.Routines().IsRunning(owner, "Blink"));
    scene.Routines().Stop(owner, "Blink");
    EXPECT_FALSE(scene.Routines().IsRunning(owner, "Blink"));
    EXPECT_TRUE(scene.Routines().IsRunning(&other, "Blink"));
    frames.clear();
    Frame();
    EXPECT_EQ(frames.size(), 2u);
    scene.Routines().StopAll(owner);
    frames.clear();
    Frame();
    EXPECT_EQ(frames.size(), 1u);  // only the other owner's
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesItsStepAndNeverRunsAgain) {
    int steps = 0;
    auto selfStopping = [&]() -> Routine {
        for (;;) {
            ++steps;
            scene.Routines().Stop(owner, "Self");
            ++steps;  // the rest of the step still runs
            co_await NextFrame{};
        }
    };
    scene.Routines().Start(owner, selfStopping(), "Self");
    Frames(3);
    EXPECT_EQ(steps, 2);
}

// Runs `onUpdate` in its frame update, once: a script starting a routine during the frame.
class UpdateHook : public ComponentOf<UpdateHook> {
  public:
    static constexpr const char* kTypeName = "UpdateHook";
    std::function<void()> onUpdate;
    void DeclareFields(FieldVisitor&) override {}
    void Update() override {
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }
};

// The window and the page queue input that the frame hands out before the updates; a script
// may start a routine in its update too. Either way the routine's first step is in that frame
// and the routine phase of the same frame leaves it alone.
TEST_F(RoutineTest, ARoutineStartedInsideAFrameTakesItsSecondStepInTheNextFrame) {
    auto& hook = Object("Owner").AddComponent<UpdateHook>();
    auto& button = Object("Owner").AddComponent<Button>();
    button.onClick.push_back({});
    const std::vector<std::pair<const char*, std::function<void(std::function<void()>)>>> cases = {
        {"queued click",
         [&](std::function<void()> start) {
             button.onClick[0].call = std::move(start);
             scene.GetInput().Click(button);
         }},
        {"frame update", [&](std::function<void()> start) { hook.onUpdate = std::move(start); }},
    };
    for (const auto& [how, arrange] : cases) {
        SCOPED_TRACE(how);
        frames.clear();
        Frames(2);
        arrange([&] { scene.Routines().Start(owner, Counter(3)); });
        const int64_t first = scene.Time().frameCount + 1;
        Frames(4);
        EXPECT_EQ(frames, (std::vector<int64_t>{first, first + 1, first + 2}));
        // A wait in seconds counts from that first step too: 0.5 s is 30 frames later.
        frames.clear();
        arrange([&] { scene.Routines().Start(owner, After(0.5f)); });
        const int64_t started = scene.Time().frameCount + 1;
        Frames(31);
        EXPECT_EQ(frames, (std::vector<int64_t>{started + 30}));
        // The end of the frame is still that frame's own.
        frames.clear();
        arrange([&] { scene.Routines().Start(owner, AtEndOfFrame()); });
        Frame();
        EXPECT_EQ(frames, (std::vector<int64_t>{-scene.Time().frameCount}));
    }
}

TEST_F(RoutineTest, ARoutineStartedDuringTheRoutinePhaseIsNotSteppedTwiceInItsFirstFrame) {
    auto chain = [&](int left, auto& self) -> Routine {
        frames.push_back(scene.Time().frameCount);
        co_await NextFrame{};
        if (left > 0)
            scene.Routines().Start(owner, self(left - 1, self));
    };
    scene.Routines().Start(owner, chain(2, chain));
    Frames(4);
    // Each link starts the next in its second step; the new one's first step is that frame.
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
}

}  // namespace
}  // namespace korvana::testing
