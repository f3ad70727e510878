// The pooled layers: the middle element, recycling (the oldest first, one per frame), the
// delayed start and the spawn clock under pause and speed, reset, and the pickup layer's
// reuse and switch.
#include "world/MovingLayer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/TestGame.hpp"
#include "world/ElementParts.hpp"
#include "world/LayerScene.hpp"
#include "world/PowerupLayer.hpp"

namespace korvana::testing {
namespace {

// A moving layer with these tuning values, and `fields` (a JSON object) written over them.
std::string Moving(std::string_view fields = "{}") {
    return Patched(R"({"type": "MovingLayer", "startingSpeed": 2, "startAt": 10,
        "spawningRate": 1, "resetAt": -10, "delayBeforeFirst": 0.5, "childCheck": true})",
                   "", fields);
}

float X(const GameObject* go) {
    return go->transform().Position().x;
}

bool PartOn(const GameObject* element) {
    const GameObject* part = element->Find("Part");
    return part->GetComponent<SpriteRenderer>()->enabled &&
           part->GetComponent<BoxCollider2D>()->enabled;
}

void ConsumePart(GameObject* element) {
    GameObject* part = element->Find("Part");
    part->GetComponent<SpriteRenderer>()->enabled = false;
    part->GetComponent<BoxCollider2D>()->enabled = false;
}

// Frames (counted from the call) in which the number of elements out grew, over `frames`.
std::vector<int> SpawnFrames(TestGame& g, MovingLayer& layer, int frames) {
    std::vector<int> spawns;
    size_t out = layer.activeElements.size();
    for (int i = 1; i <= frames; ++i) {
        g.Frame();
        // A spawn shows only as a larger count than after the previous frame. If one element goes
        // back in the frame another comes out, the size stays the same and nothing is recorded, so
        // the tests choose a resetAt that keeps the two apart.
        if (layer.activeElements.size() > out)
            spawns.push_back(i);
        out = layer.activeElements.size();
    }
    return spawns;
}

// The layer starts paused, so the middle element must be out from creation yet hold still for two
// seconds. Its x becomes 0, while the height of 1.5 from the scene is kept.
TEST(MovingLayerTest, MiddleElementStandsStillAtZeroUntilTheLayerStarts) {
    TestGame g(LayerScene(Moving(R"({"generateInMiddle": true})"), R"({"position": [10, 1.5]})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    ASSERT_EQ(layer->activeElements.size(), 1u);
    GameObject* middle = layer->activeElements[0];
    EXPECT_TRUE(middle->ActiveSelf());
    EXPECT_EQ(middle->transform().Position(), (Vec3{0, 1.5f, 0}));
    g.Seconds(2);
    EXPECT_EQ(X(middle), 0);

    layer->StartGenerating();
    g.Frames(10);
    EXPECT_LT(X(middle), 0);

    layer->Reset();
    ASSERT_EQ(layer->activeElements.size(), 1u);
    EXPECT_EQ(X(layer->activeElements[0]), 0);
    EXPECT_EQ(layer->inactive.size(), 3u);
    EXPECT_TRUE(layer->paused);
}

TEST(MovingLayerTest, TwoElementsCrossingInOneFrameGoBackOldestFirstOnePerFrame) {
    // Both start just right of the threshold, so one frame's step takes both past it.
    TestGame g(LayerScene(Moving(), R"({"copies": 2, "position": [-9.99, 0]})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    // The elements are sent out directly, so no timer has to be waited for and both leave from the
    // same x. One frame moves them 2 / 60 = 0.033, from -9.99 to about -10.023, past resetAt =
    // -10.
    layer->SpawnElement(false);
    layer->SpawnElement(false);
    ASSERT_EQ(layer->activeElements.size(), 2u);
    GameObject* oldest = layer->activeElements[0];
    GameObject* newest = layer->activeElements[1];
    layer->SetPauseState(false);

    g.Frame();
    EXPECT_EQ(layer->activeElements, (std::vector<GameObject*>{newest}));
    EXPECT_FALSE(oldest->ActiveSelf());
    EXPECT_EQ(X(oldest), 10);  // parked at the entry x
    g.Frame();
    EXPECT_TRUE(layer->activeElements.empty());
    EXPECT_EQ(layer->inactive, (std::vector<GameObject*>{oldest, newest}));
}

// Returns the frames run up to and including the one of the first spawn, or 1000 if none comes.
// The pause lasts pauseFor frames and begins once pauseAfter frames have run; with -1 and 0
// neither condition is met and the layer is never paused.
int FramesToFirstSpawn(int pauseAfter, int pauseFor) {
    TestGame g(LayerScene(Moving(R"({"delayBeforeFirst": 1})")));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->StartGenerating();
    int frame = 0;
    while (layer->activeElements.empty() && frame < 1000) {
        if (frame == pauseAfter)
            layer->SetPauseState(true);
        if (frame == pauseAfter + pauseFor)
            layer->SetPauseState(false);
        g.Frame();
        ++frame;
    }
    return frame;
}

TEST(MovingLayerTest, PauseDuringTheDelayedStartDelaysItByThePausedFrames) {
    const int unpaused = FramesToFirstSpawn(-1, 0);
    EXPECT_NEAR(unpaused, 61, 1);  // a second of frames, then the spawn in the next one
    // Frame 20 lies inside the 60-frame delay. With an unpaused first spawn at frame 61, 45 paused
    // frames move it to 106. The match is exact because both runs use the same frame length.
    EXPECT_EQ(FramesToFirstSpawn(20, 45), unpaused + 45);
}

struct SpeedCase {
    float multiplier;
    int framesBetweenSpawns;  // at 60 frames per second, spawningRate 1
};

class SpawnSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// Movement and spawn clock scale together. At factor 2 an element moves 4 units a second and one
// comes every 0.5 s, which is 2 units; at factor 0.5 it is 1 unit a second for 2 s, again 2 units.
TEST_P(SpawnSpeedTest, SpacingBetweenConsecutiveElementsIsTheSameAtAnySpeed) {
    const float m = GetParam().multiplier;
    // resetAt lies out of reach, so no element goes back during the 400 frames and the list of
    // those out only grows, which both SpawnFrames and the comparison of neighbours need.
    TestGame g(LayerScene(Moving(R"({"resetAt": -1000})"), R"({"copies": 8})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->UpdateSpeedMultiplier(m);
    layer->StartGenerating();
    std::vector<int> spawns = SpawnFrames(g, *layer, 400);
    ASSERT_GE(spawns.size(), 3u);
    for (size_t i = 2; i < spawns.size(); ++i) {
        EXPECT_NEAR(spawns[i] - spawns[i - 1], GetParam().framesBetweenSpawns, 1);
    }
    // startingSpeed × spawningRate apart, give or take one frame's step.
    const float step = 2 * m / 60.0f;
    const auto& out = layer->activeElements;
    for (size_t i = 1; i < out.size(); ++i)
        EXPECT_NEAR(X(out[i]) - X(out[i - 1]), 2.0f, step + 1e-3f) << "elements " << i;
}

INSTANTIATE_TEST_SUITE_P(Multipliers, SpawnSpeedTest,
                         ::testing::Values(SpeedCase{1, 60}, SpeedCase{2, 30},
                                           SpeedCase{0.5f, 120}));

// Factor 0 stops the movement and the spawn clock, but the 0.5 s delay before the first element
// does not depend on the factor.
TEST(MovingLayerTest, AtFactorZeroNothingMovesAndTheClockStopsButTheDelayedStartStillSpawns) {
    TestGame g(LayerScene(Moving()));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->UpdateSpeedMultiplier(0);
    layer->StartGenerating();
    g.Seconds(1);
    ASSERT_EQ(layer->activeElements.size(), 1u);
    g.Seconds(5);
    ASSERT_EQ(layer->activeElements.size(), 1u);
    EXPECT_EQ(X(layer->activeElements[0]), 10);

    layer->UpdateSpeedMultiplier(1);
    g.Seconds(1.1);
    EXPECT_EQ(layer->activeElements.size(), 2u);
}

TEST(MovingLayerTest, ResetPutsEverythingBackWholeAtTheEntryAndStopsTheClock) {
    TestGame g(LayerScene(Moving(R"({"resetAt": -1000})"), R"({"copies": 6})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->StartGenerating();
    // The elements come at about 0.5, 1.5 and 2.5 s, and the next would follow at 3.5 s, so 3.2 s
    // gives three and leaves three of the six copies in the pool.
    g.Seconds(3.2);
    ASSERT_EQ(layer->activeElements.size(), 3u);
    for (GameObject* e : layer->activeElements)
        ConsumePart(e);

    layer->Reset();
    EXPECT_TRUE(layer->activeElements.empty());
    ASSERT_EQ(layer->inactive.size(), 6u);
    for (GameObject* e : layer->inactive) {
        EXPECT_FALSE(e->ActiveSelf()) << e->name;
        EXPECT_EQ(X(e), 10) << e->name;
        EXPECT_TRUE(PartOn(e)) << e->name;
    }
    g.Seconds(3);
    EXPECT_TRUE(layer->activeElements.empty());
}

TEST(MovingLayerTest, AnElementGoingBackWithChildCheckHasItsPartsOnAgain) {
    // With one copy and a spawningRate of 3 s, the element stays in the pool for a while after its
    // crossing, so its part can be inspected before it goes out again.
    TestGame g(
        LayerScene(Moving(R"({"startingSpeed": 20, "spawningRate": 3})"), R"({"copies": 1})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->StartGenerating();
    g.Seconds(0.6);
    ASSERT_EQ(layer->activeElements.size(), 1u);
    GameObject* e = layer->activeElements[0];
    ConsumePart(e);
    g.Seconds(1);  // 20 units a second: past -10 within the second
    ASSERT_TRUE(layer->activeElements.empty());
    EXPECT_TRUE(PartOn(e));
}

TEST(MovingLayerTest, ASpawnWithThePoolEmptyIsSkippedQuietly) {
    TestGame g(
        LayerScene(Moving(R"({"spawningRate": 0.1, "resetAt": -1000})"), R"({"copies": 2})"));
    auto* layer = g.Get<MovingLayer>("Layer");
    layer->StartGenerating();
    const size_t logLines = g.log.Lines().size();
    // Both copies are out by about 0.6 s. The spawns falling due every 0.1 s after that find the
    // pool empty and must leave the log as it is.
    g.Seconds(3);
    EXPECT_EQ(layer->activeElements.size(), 2u);
    EXPECT_TRUE(layer->inactive.empty());
    EXPECT_EQ(g.log.Lines().size(), logLines);
}

TEST(MovingLayerTest, BadSceneDataIsReportedOnceAndTheLayerStaysSafe) {
    TestGame g(R"({"objects": [{"name": "Layer", "components": [
        {"type": "MovingLayer", "spawningRate": 0, "generateInMiddle": true}]}]})");
    auto* layer = g.Get<MovingLayer>("Layer");
    EXPECT_TRUE(g.log.Contains(
        "MovingLayer on \"Layer\": \"container\" is not set in the scene; what needs it is "
        "skipped"));
    EXPECT_TRUE(
        g.log.Contains("MovingLayer on \"Layer\": \"spawningRate\" must be greater than 0, not "
                       "0.000000"));
    // Counted after creation, when both reports are already in the log. Starting, running and
    // resetting a layer without a pool must not add another line.
    const size_t lines = g.log.Lines().size();
    layer->StartGenerating();
    g.Seconds(3);
    layer->Reset();
    EXPECT_TRUE(layer->activeElements.empty());
    EXPECT_EQ(g.log.Lines().size(), lines);
}

// ---- pickups

// A pickup layer with one pickup, which has a trail, and `fields` written over its tuning.
std::string PickupScene(std::string_view fields = "{}") {
    // Later patches win: the Moving values first, then the pickup's type and heights, then the
    // test's own fields. minDepth is the upper bound here and maxDepth the lower one, so heights
    // lie between -3 and 3.
    const std::string pickupLayer = Patched(
        Moving(R"({"type": "PowerupLayer", "childCheck": false, "minDepth": 3, "maxDepth": -3})"),
        "", fields);
    return LayerScene(
        pickupLayer,
        R"({"copies": 1, "position": [10, 0], "children": [{"prefab": "Part"}, {"name": "Trail"}]})");
}

TEST(PowerupLayerTest, AConsumedPickupComesOutAgainWholeAtARandomHeight) {
    TestGame g(PickupScene(R"({"startingSpeed": 20, "resetAt": 0, "spawningRate": 2})"));
    auto* layer = g.Get<PowerupLayer>("Layer");
    layer->StartGenerating();
    g.Seconds(0.6);
    ASSERT_EQ(layer->activeElements.size(), 1u);
    GameObject* pickup = layer->activeElements[0];
    // The submarine takes it: its renderer, collider and trail go.
    SetRendererAndCollider(*pickup, false);
    SetChildActive(*pickup, "Trail", false);
    g.Frames(60);
    ASSERT_TRUE(layer->activeElements.empty());
    // The first 36 frames and the 60 after them end at frame 96, and 64 more end at 160. The
    // second spawn is due near frame 150 and needs 30 frames for its 10 units, so the pickup is
    // still out here.
    g.Frames(64);  // out again at the next due spawn, two seconds after the first
    ASSERT_EQ(layer->activeElements.size(), 1u);
    EXPECT_TRUE(pickup->GetComponent<SpriteRenderer>()->enabled);
    EXPECT_TRUE(pickup->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_TRUE(pickup->Find("Trail")->ActiveSelf());
    Vec3 p = pickup->transform().Position();
    EXPECT_GE(p.y, -3);
    EXPECT_LE(p.y, 3);
}

TEST(PowerupLayerTest, SwitchedOffSpawnsAreDroppedAndTheNextComesAtTheNextDueTime) {
    // With resetAt 9 the pickup travels one unit at 2 units a second and is back after about 30
    // frames, well before the next spawn 60 frames later. The single copy therefore serves each
    // due time, and each spawn raises the count from 0 to 1.
    TestGame on(PickupScene(R"({"resetAt": 9})"));
    auto* always = on.Get<PowerupLayer>("Layer");
    always->StartGenerating();
    std::vector<int> due = SpawnFrames(on, *always, 300);
    ASSERT_GE(due.size(), 4u);

    TestGame off(PickupScene(R"({"resetAt": 9})"));
    auto* layer = off.Get<PowerupLayer>("Layer");
    layer->EnableSpawning(false);
    layer->StartGenerating();
    // Off through the first two due spawns, on again halfway to the third.
    const int switchOn = (due[1] + due[2]) / 2;
    EXPECT_TRUE(SpawnFrames(off, *layer, switchOn).empty());
    layer->EnableSpawning(true);
    std::vector<int> later = SpawnFrames(off, *layer, 300 - switchOn);
    ASSERT_FALSE(later.empty());
    // SpawnFrames counts from its own call, so switchOn is added to compare with the first run.
    // Due frames near 91 and 151 give switchOn = 121 and a spawn 30 frames later.
    EXPECT_EQ(later[0] + switchOn, due[2]);
}

}  // namespace
}  // namespace korvana::testing
