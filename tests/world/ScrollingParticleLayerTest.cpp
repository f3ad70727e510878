// The backgrounds' texture slide with its wrap, and the effect pool: finding a free effect
// by kind, copying a template when none is free, the two seconds of unpaused life, reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SceneText.hpp"
#include "support/TestGame.hpp"
#include "world/ParticleLayer.hpp"
#include "world/ScrollingLayer.hpp"

namespace korvana::testing {
namespace {

std::string BackgroundScene(float startingSpeed, float offsetX) {
    return Filled(R"({"objects": [{"name": "Background", "components": [
        {"type": "SpriteRenderer", "textureOffset": [@offset, 0.25]},
        {"type": "ScrollingLayer", "mainRenderer": "Background", "startingSpeed": @speed}]}]})",
                  {{"@offset", offsetX}, {"@speed", startingSpeed}});
}

struct WrapCase {
    float startingSpeed;  // one frame of 0.5 s slides the texture by half of this
    float offsetX;
    float expectedX;
};

class ScrollWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ScrollWrapTest, AnOffsetPastOneKeepsOnlyTheExcess) {
    TestGame g(BackgroundScene(GetParam().startingSpeed, GetParam().offsetX));
    g.Get<ScrollingLayer>("Background")->SetPauseState(false);
    // One long frame gives a single large step: at factor 1 the texture slides by startingSpeed ×
    // 0.5 s. A speed of 0.1 takes 0.98 to 1.03, which wraps to 0.03, while 0.2 takes 0.3 to 0.4
    // without a wrap.
    g.Frame(0.5f);
    Vec2 offset = g.Get<SpriteRenderer>("Background")->textureOffset;
    EXPECT_NEAR(offset.x, GetParam().expectedX, 1e-5f);
    EXPECT_EQ(offset.y, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ScrollWrapTest,
                         ::testing::Values(WrapCase{0.1f, 0.98f, 0.03f},  // 0.98 + 0.05
                                           WrapCase{1.0f, 0.5f, 1.0f},    // exactly 1 stays
                                           WrapCase{0.2f, 0.3f, 0.4f}));

TEST(ScrollingLayerTest, PausedKeepsTheTextureWhereItStoppedAndResumesFromThere) {
    TestGame g(BackgroundScene(0.5f, 0));
    auto* layer = g.Get<ScrollingLayer>("Background");
    auto* renderer = g.Get<SpriteRenderer>("Background");
    g.Seconds(1);
    EXPECT_EQ(renderer->textureOffset.x, 0);  // paused from creation
    layer->SetPauseState(false);
    g.Seconds(1);
    const float stopped = renderer->textureOffset.x;
    EXPECT_NEAR(stopped, 0.5f, 1e-3f);
    layer->SetPauseState(true);
    g.Seconds(1);
    EXPECT_EQ(renderer->textureOffset.x, stopped);
    layer->SetPauseState(false);
    // Half the factor halves the slide, so one second adds 0.5 × 0.5 = 0.25 to the 0.5 already
    // reached. The sum of 0.75 stays below 1, so no wrap disturbs the comparison.
    layer->UpdateSpeedMultiplier(0.5f);
    g.Seconds(1);
    EXPECT_NEAR(renderer->textureOffset.x, stopped + 0.25f, 1e-3f);
}

// ---- effects

// One coin effect ready in the pool, templates for both kinds.
const char* const kEffectScene = R"({"objects": [
  {"name": "Effects", "components": [{"type": "ParticleLayer", "container": "Effects/Ready",
     "coinPrefab": "Templates/CoinParticle", "explosionPrefab": "Templates/ExplosionParticle",
     "startingSpeed": 3}],
   "children": [{"name": "Ready", "children": [
     {"name": "CoinParticle", "active": false,
      "components": [{"type": "ParticleEffect", "burst": 4}]}]}]},
  {"name": "Templates", "active": false, "children": [
     {"name": "CoinParticle", "active": false,
      "components": [{"type": "ParticleEffect", "burst": 4}]},
     {"name": "ExplosionParticle", "active": false,
      "components": [{"type": "ParticleEffect", "burst": 4}]}]}]})";

class ParticleLayerTest : public ::testing::Test {
  protected:
    ParticleLayerTest() : g(kEffectScene), layer(g.Get<ParticleLayer>("Effects")) {}

    // Counts the scene's objects, so a copy made from a template shows up as a larger number.
    size_t ObjectCount() { return g.GetScene().Objects().size(); }

    // The game is declared before the pointer because members are initialised in this order and
    // the pointer is looked up in the game.
    TestGame g;
    ParticleLayer* layer;
};

TEST_F(ParticleLayerTest, ASecondCoinWithinTwoSecondsGetsACopyOfTheTemplate) {
    layer->StartGenerating();
    GameObject* ready = layer->inactive[0];
    layer->AddCoinParticle({1, 2});
    // Half a second is less than the two seconds an effect lives, so the one pooled coin effect is
    // still out and the next call finds none free.
    g.Seconds(0.5);
    layer->AddCoinParticle({3, 4});
    ASSERT_EQ(layer->activeElements.size(), 2u);
    GameObject* copy = layer->activeElements[1];
    EXPECT_NE(copy, ready);
    EXPECT_EQ(copy->name, "CoinParticle");
    // The copy hangs under the layer object itself, not under the container "Effects/Ready" where
    // the pooled effect began.
    EXPECT_EQ(copy->Parent(), &g.Object("Effects"));
    EXPECT_TRUE(ready->GetComponent<ParticleEffect>()->IsPlaying());
    EXPECT_TRUE(copy->GetComponent<ParticleEffect>()->IsPlaying());
    EXPECT_EQ(copy->transform().Position().y, 4);

    g.Seconds(2.1);  // both two seconds old
    EXPECT_TRUE(layer->activeElements.empty());
    EXPECT_EQ(layer->inactive.size(), 2u);
    // The pool has settled: two more coins at once make nothing new.
    const size_t objects = ObjectCount();
    layer->AddCoinParticle({0, 0});
    layer->AddCoinParticle({0, 0});
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_EQ(layer->activeElements.size(), 2u);
}

TEST_F(ParticleLayerTest, AnExplosionNeverTakesAFreeCoinEffect) {
    GameObject* coin = layer->inactive[0];
    // The layer is not started here, as effects can be added while it is paused. The free coin
    // effect is of the wrong kind, so the explosion is copied from its template and keeps the
    // template's name.
    layer->AddExplosion({5, -1});
    ASSERT_EQ(layer->activeElements.size(), 1u);
    EXPECT_EQ(layer->activeElements[0]->name, "ExplosionParticle");
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(layer->inactive, (std::vector<GameObject*>{coin}));
}

TEST_F(ParticleLayerTest, AnEffectStartedDuringAPausePlaysInPlaceAndLivesTwoUnpausedSeconds) {
    layer->AddCoinParticle({2, 1});  // paused from creation
    GameObject* effect = layer->activeElements.at(0);
    // Three paused seconds exceed an effect's whole life, so finding it still out shows that its
    // countdown has not run.
    g.Seconds(3);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(effect->transform().Position(), (Vec3{2, 1, 0}));
    layer->StartGenerating();
    g.Seconds(1.9);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_LT(effect->transform().Position().x, 2);  // drifting with the world
    // 1.9 s and then 0.2 s put the two checks on either side of the two-second end, about six
    // frames away from it each time.
    g.Seconds(0.2);
    EXPECT_FALSE(effect->ActiveSelf());
    // Drifting at 3 units a second for two seconds would only bring the effect from 2 to -4, so
    // -12 is where a finished effect is parked.
    EXPECT_EQ(effect->transform().Position().x, -12);
    EXPECT_TRUE(effect->GetComponent<ParticleEffect>()->Particles().empty());
}

TEST_F(ParticleLayerTest, ResetTakesEveryEffectBackAndTheirCountdownsEnd) {
    layer->StartGenerating();
    layer->AddCoinParticle({0, 0});
    layer->AddExplosion({0, 0});
    g.Seconds(1);
    layer->Reset();
    EXPECT_TRUE(layer->activeElements.empty());
    ASSERT_EQ(layer->inactive.size(), 2u);
    for (GameObject* e : layer->inactive)
        EXPECT_FALSE(e->ActiveSelf()) << e->name;

    // The coin effect is used again; the countdown of its earlier turn must not end this one.
    layer->StartGenerating();
    layer->AddCoinParticle({0, 0});
    // The first turn had used 1 s, so its countdown had 1 s left when Reset came. Waiting 1.5 s
    // goes past that but stays short of the new turn's own two seconds, so only a leftover
    // countdown could have removed the effect.
    g.Seconds(1.5);
    EXPECT_EQ(layer->activeElements.size(), 1u);
}

}  // namespace
}  // namespace korvana::testing
