// Follow keeps an object on another; two scripts apply a setting once at start-up.
#include "presentation/SmallBehaviours.hpp"

#include <gtest/gtest.h>

#include "support/TestGame.hpp"

namespace korvana {
namespace {

using testing::TestGame;

TEST(FollowBehaviour, IsOnTheTargetInEveryFrame) {
    // The follower's parent is shifted, turned and scaled, so the target's world position has to
    // be converted into the parent's space. Copying (1, 2) into the local position would double
    // it, turn it and move it by 10.
    TestGame g(R"({"objects": [
      {"name": "Fish", "position": [1, 2]},
      {"name": "School", "position": [10, 0], "rotation": 30, "scale": [2, 2], "children": [
        {"name": "Follower", "components": [{"type": "Follow", "target": "Fish"}]}]}]})");
    Transform& fish = g.Object("Fish").transform();
    for (int frame = 0; frame < 5; ++frame) {
        // The fish moves before the frame runs, so a follower that used the previous frame's
        // position would be 0.5 behind in x and fail.
        fish.localPosition = fish.localPosition + Vec3{0.5f, -0.25f, 0};
        g.Frame();
        const Vec3 follower = g.Object("School/Follower").transform().Position();
        EXPECT_NEAR(follower.x, fish.Position().x, 1e-4f) << frame;
        EXPECT_NEAR(follower.y, fish.Position().y, 1e-4f) << frame;
    }
}

TEST(StartUpSettings, SetTheAnimationSpeedAndTheRenderingLayer) {
    // The order of sortingLayers defines the layer indices, which is why "Foreground" must read as
    // index 2. The same script has to serve both a SpriteRenderer and a WorldText.
    TestGame g(R"({"sortingLayers": ["Background", "Default", "Foreground"], "objects": [
      {"name": "Kelp", "components": [{"type": "Animator"},
         {"type": "SetAnimationSpeed", "animator": "Kelp", "animatorSpeed": 0.4}]},
      {"name": "Bubble", "components": [{"type": "SpriteRenderer"},
         {"type": "SetRenderingLayer", "sortingLayer": "Foreground", "sortingOrder": 7}]},
      {"name": "Sign", "components": [{"type": "WorldText"},
         {"type": "SetRenderingLayer", "sortingLayer": "Background", "sortingOrder": -2}]}]})");
    // The test runs no frame of its own before these checks, so the settings must be in place once
    // the scene is loaded.
    EXPECT_FLOAT_EQ(g.Get<Animator>("Kelp")->speed, 0.4f);
    const SpriteRenderer* bubble = g.Get<SpriteRenderer>("Bubble");
    EXPECT_EQ(bubble->SortingLayer(), "Foreground");
    EXPECT_EQ(bubble->SortingLayerIndex(), 2);
    EXPECT_EQ(bubble->sortingOrder, 7);
    EXPECT_EQ(g.Get<WorldText>("Sign")->sortingLayer, "Background");
    EXPECT_EQ(g.Get<WorldText>("Sign")->sortingOrder, -2);
}

TEST(StartUpSettings, ARenderingLayerForAnObjectWithoutARendererIsReported) {
    // An object without a renderer is tolerated: loading goes on, and the message names the object
    // so that the scene can be corrected.
    TestGame g(R"({"objects": [{"name": "Empty", "components": [
      {"type": "SetRenderingLayer", "sortingLayer": "Default", "sortingOrder": 1}]}]})");
    EXPECT_TRUE(g.log.Contains(
        "SetRenderingLayer on \"Empty\": the object has no renderer; nothing is changed"));
}

}  // namespace
}  // namespace korvana
