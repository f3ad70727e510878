// Torpedo waves: markers from the pool in order, the countdown in unpaused time, the launch
// at the marker's height, reset while markers show, and the markers' swing.
#include "world/TorpedoLayer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "world/ElementParts.hpp"
#include "world/LayerScene.hpp"
#include "world/TorpedoIndicator.hpp"

namespace korvana::testing {
namespace {

constexpr float kMarkerX = 8;

// Four torpedoes, each with its flame, and `markers` markers "Markers/M1"... at x = kMarkerX.
std::string TorpedoScene(int minTorpedoes, int maxTorpedoes, int markers = 4) {
    // The first wave's markers come after 0.5 s, show for one second and then give way to the
    // torpedoes; waves fall due 4 s apart. The frame counts in the tests rest on these values.
    const std::string layer = Filled(R"({"type": "TorpedoLayer", "startingSpeed": 6,
        "startAt": 12, "spawningRate": 4, "resetAt": -12, "delayBeforeFirst": 0.5,
        "indicatorContainer": "Markers", "minPosY": -3, "maxPosY": 3, "indicatorTime": 1,
        "minTorpedoes": @min, "maxTorpedoes": @max})",
                                     {{"@min", minTorpedoes}, {"@max", maxTorpedoes}});
    const std::string markerPool = Filled(R"({"name": "Markers", "children": [{"name": "M#",
        "active": false, "position": [@x, 0], "copies": @markers,
        "components": [{"type": "TorpedoIndicator"}]}]})",
                                          {{"@x", kMarkerX}, {"@markers", markers}});
    return LayerScene(
        layer,
        R"({"position": [12, 0], "children": [{"prefab": "Part"}, {"name": "TorpedoFire"}]})",
        markerPool);
}

// The marker y each frame and the frame (from the call) of each launch, for `frames`.
struct Watch {
    std::vector<int> launches;
    // Gets an entry only for frames in which a marker is out, so an index here is not a frame
    // number.
    std::vector<float> markerY;
};

// Pauses the layer for the frames pauseAt to pauseAt + pauseFor - 1, counted from 1: 50 and 40
// give frames 50 to 89. The defaults -1 and 0 match no frame, so nothing is paused.
Watch WatchLayer(TestGame& g, TorpedoLayer& layer, int frames, int pauseAt = -1, int pauseFor = 0) {
    Watch w;
    size_t out = layer.activeElements.size();
    for (int i = 1; i <= frames; ++i) {
        if (i == pauseAt)
            layer.SetPauseState(true);
        if (i == pauseAt + pauseFor)
            layer.SetPauseState(false);
        g.Frame();
        // Torpedoes launched in the same frame give one entry, whatever their number. One going
        // back in that frame would offset a launch in the count.
        if (layer.activeElements.size() > out)
            w.launches.push_back(i);
        out = layer.activeElements.size();
        if (!layer.activeIndicators.empty())
            w.markerY.push_back(layer.activeIndicators[0]->transform().Position().y);
    }
    return w;
}

TEST(TorpedoLayerTest, AWaveOfOneShowsAMarkerThenLaunchesAtItsBaseHeightFromTheEntry) {
    TestGame g(TorpedoScene(1, 1));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    int frame = 0;
    while (layer->activeIndicators.empty() && frame < 200) {
        g.Frame();
        ++frame;
    }
    ASSERT_EQ(layer->activeIndicators.size(), 1u);
    GameObject* marker = layer->activeIndicators[0];
    // The torpedo launches at originalPos, the height the marker swings from, and not at the
    // height the marker has reached by then.
    const float base = marker->GetComponent<TorpedoIndicator>()->originalPos;
    EXPECT_GE(base, -3);
    EXPECT_LE(base, 3);
    EXPECT_EQ(marker->transform().Position().x, kMarkerX);

    // 120 frames cover the one-second countdown but end before the next wave, which is due 240
    // frames after the first.
    Watch w = WatchLayer(g, *layer, 120);
    ASSERT_EQ(w.launches.size(), 1u);
    EXPECT_NEAR(w.launches[0], 61, 1);  // one second of frames after the marker came
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_EQ(layer->inactiveIndicators.back(), marker);
    ASSERT_EQ(layer->activeElements.size(), 1u);
    GameObject* torpedo = layer->activeElements[0];
    // Launched at x = 12 at the marker's base height, then moving left.
    const float travelled = 6.0f * (120 - w.launches[0]) / 60.0f;
    // A launch in frame 61 leaves 59 frames at 6 units a second, which is 5.9 units, so x is about
    // 6.1. The launch frame itself adds no movement.
    EXPECT_NEAR(torpedo->transform().Position().x, 12 - travelled, 1e-3f);
    EXPECT_EQ(torpedo->transform().Position().y, base);
}

TEST(TorpedoLayerTest, AWaveOfThreeTakesTheFirstThreeMarkersAndLaunchesInOneFrame) {
    TestGame g(TorpedoScene(3, 3, 5));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    while (layer->activeIndicators.empty())
        g.Frame();
    std::vector<std::string> shown;
    for (GameObject* m : layer->activeIndicators)
        shown.push_back(m->name);
    EXPECT_EQ(shown, (std::vector<std::string>{"M1", "M2", "M3"}));

    Watch w = WatchLayer(g, *layer, 90);
    ASSERT_EQ(w.launches.size(), 1u);  // all three in the same frame
    EXPECT_EQ(layer->activeElements.size(), 3u);
    EXPECT_TRUE(layer->activeIndicators.empty());
    std::vector<std::string> pool;
    for (GameObject* m : layer->inactiveIndicators)
        pool.push_back(m->name);
    // M4 and M5 were not taken and so move to the front; the three that were shown return behind
    // them in the order they came out.
    EXPECT_EQ(pool, (std::vector<std::string>{"M4", "M5", "M1", "M2", "M3"}));
}

TEST(TorpedoLayerTest, APauseDelaysTheLaunchByThePausedFramesWhileTheMarkerKeepsBobbing) {
    TestGame steady(TorpedoScene(1, 1));
    TestGame paused(TorpedoScene(1, 1));
    auto* a = steady.Get<TorpedoLayer>("Layer");
    auto* b = paused.Get<TorpedoLayer>("Layer");
    a->StartGenerating();
    b->StartGenerating();
    Watch plain = WatchLayer(steady, *a, 150);
    // The pause starts at frame 50, inside the countdown that runs from about frame 31 to 91. The
    // held launch then comes near frame 131, still within the 150 frames watched.
    Watch held = WatchLayer(paused, *b, 150, 50, 40);
    ASSERT_EQ(plain.launches.size(), 1u);
    ASSERT_EQ(held.launches.size(), 1u);
    EXPECT_EQ(held.launches[0], plain.launches[0] + 40);
    // The marker moved during the pause (frames 50 to 89).
    float lowest = held.markerY[50], highest = held.markerY[50];
    for (int i = 50; i < 89; ++i) {
        lowest = std::min(lowest, held.markerY[i]);
        highest = std::max(highest, held.markerY[i]);
    }
    EXPECT_GT(highest - lowest, 0.1f);
}

TEST(TorpedoLayerTest, ResetWhileMarkersShowHidesThemAndNoTorpedoFollows) {
    TestGame g(TorpedoScene(2, 2));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    while (layer->activeIndicators.empty())
        g.Frame();
    // A third of the 60-frame countdown has passed, so both launches are still pending when Reset
    // comes.
    g.Frames(20);
    layer->Reset();
    EXPECT_TRUE(layer->activeIndicators.empty());
    EXPECT_EQ(layer->inactiveIndicators.size(), 4u);
    for (GameObject* m : layer->inactiveIndicators)
        EXPECT_FALSE(m->ActiveSelf()) << m->name;
    layer->SetPauseState(false);  // even running, the abandoned countdowns never launch
    // Outlasts the 40 frames the countdowns had left. The layer was unpaused without
    // StartGenerating, so no new wave is asked for either.
    g.Seconds(2);
    EXPECT_TRUE(layer->activeElements.empty());
    EXPECT_EQ(layer->inactive.size(), 4u);
}

TEST(TorpedoLayerTest, AHitTorpedoComesBackWithItsRendererColliderAndFlame) {
    TestGame g(TorpedoScene(1, 1));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    while (layer->activeElements.empty())
        g.Frame();
    GameObject* torpedo = layer->activeElements[0];
    SetRendererAndCollider(*torpedo, false);
    SetChildActive(*torpedo, "TorpedoFire", false);
    layer->Reset();
    layer->StartGenerating();
    // The pool hands torpedoes out in order, so cycle until this one is out again.
    for (int i = 0; i < 2000 && !torpedo->ActiveSelf(); ++i)
        g.Frame();
    // One torpedo goes out per wave, at about 1.5, 5.5, 9.5 and 13.5 s. Even as the last of the
    // four, this one is out by about frame 810, well within the limit of 2000.
    ASSERT_TRUE(torpedo->ActiveSelf());
    EXPECT_TRUE(torpedo->GetComponent<SpriteRenderer>()->enabled);
    EXPECT_TRUE(torpedo->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_TRUE(torpedo->Find("TorpedoFire")->ActiveSelf());
}

TEST(TorpedoLayerTest, SpawningOffDropsWavesButAMarkerOnShowStillLaunches) {
    TestGame g(TorpedoScene(1, 1));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    while (layer->activeIndicators.empty())
        g.Frame();
    // Switching off stops new waves only; the countdown of the marker already out runs on to its
    // launch.
    layer->EnableSpawning(false);
    Watch w = WatchLayer(g, *layer, 600);  // two more waves fall due meanwhile
    EXPECT_EQ(w.launches.size(), 1u);
    EXPECT_TRUE(layer->activeIndicators.empty());
}

// The wave asks for three, but the pool holds two markers, so two show. Each launch belongs to a
// marker, so two torpedoes go out although four are ready.
TEST(TorpedoLayerTest, AWaveLargerThanTheMarkerPoolShowsWhatThereIs) {
    TestGame g(TorpedoScene(3, 3, 2));
    auto* layer = g.Get<TorpedoLayer>("Layer");
    layer->StartGenerating();
    g.Seconds(0.6);
    EXPECT_EQ(layer->activeIndicators.size(), 2u);
    g.Seconds(1);
    EXPECT_EQ(layer->activeElements.size(), 2u);
}

TEST(TorpedoIndicatorTest, SwingsBetweenItsBaseAndDistanceAboveInPhaseWithEveryMarker) {
    TestGame g(TorpedoScene(1, 1));
    GameObject& first = g.Object("Markers/M1");
    GameObject& second = g.Object("Markers/M2");
    // The height is set while the marker is still inactive, so that the base it swings from is 1
    // and not the 0 it has in the pool.
    first.transform().SetPosition({kMarkerX, 1, 0});
    first.SetActive(true);
    // The second marker is switched on 0.4 s after the first because a swing timed from activation
    // would then give the two different offsets.
    g.Seconds(0.4);
    second.transform().SetPosition({kMarkerX, -2, 0});
    second.SetActive(true);
    float low = 10, high = -10;
    for (int i = 0; i < 120; ++i) {
        g.Frame();
        const float y = first.transform().Position().y;
        low = std::min(low, y);
        high = std::max(high, y);
        // Same clock, same phase: the heights above their bases agree.
        EXPECT_FLOAT_EQ(first.GetComponent<TorpedoIndicator>()->offset,
                        second.GetComponent<TorpedoIndicator>()->offset);
        EXPECT_FLOAT_EQ(second.transform().Position().y,
                        -2 + second.GetComponent<TorpedoIndicator>()->offset);
    }
    // Two seconds cover more than a whole swing of about 1.26 s.
    EXPECT_NEAR(low, 1, 0.01f);
    EXPECT_NEAR(high, 2, 0.01f);
}

}  // namespace
}  // namespace korvana::testing
