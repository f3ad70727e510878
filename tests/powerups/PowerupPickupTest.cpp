// The bobbing pickup: on the game clock, above its entry height, from a new height after each
// placement, and stopped only by its own pause.
#include "powerups/Powerup.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/TestGame.hpp"

namespace korvana::testing {
namespace {

class PowerupPickupTest : public ::testing::Test {
  protected:
    PowerupPickupTest()
        : g(R"({"objects": [{"name": "Pickup", "tag": "Powerup", "position": [3, 1, 0.5],
                "components": [{"type": "Powerup", "verticalSpeed": 3,
                                "verticalDistance": 0.5}]}]})") {
        pickup = g.Get<Powerup>("Pickup");
    }
    Vec3 At() { return g.Object("Pickup").transform().Position(); }
    // The sine plus one runs from 0 to 2; halved and multiplied by the distance 0.5, it gives base
    // to base + 0.5. At time 0 the result is base + 0.25, not base. The 3 and the last 0.5 repeat
    // the scene's speed and distance and must change with them.
    float Expected(float base) {
        const float t = static_cast<float>(g.GetScene().Time().time);
        return base + (std::sin(t * 3) + 1) * 0.5f * 0.5f;
    }

    TestGame g;
    Powerup* pickup = nullptr;
};

TEST_F(PowerupPickupTest, ThePickupBobsAboveItsEntryHeightOnTheGameClock) {
    EXPECT_EQ(pickup->originalPos, 1);
    // Both start outside the bob's range, so the first frame replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 180; ++i) {
        g.Frame();
        EXPECT_FLOAT_EQ(At().y, Expected(1)) << "frame " << i;
        EXPECT_EQ(At().x, 3);
        EXPECT_EQ(At().z, 0.5f);
        low = std::min(low, At().y);
        high = std::max(high, At().y);
    }
    EXPECT_GE(low, 1);
    EXPECT_LE(high, 1.5f);
    EXPECT_GT(high - low, 0.45f);
}

TEST_F(PowerupPickupTest, APickupPlacedAgainBobsFromItsNewHeight) {
    g.Frames(20);
    g.Object("Pickup").SetActive(false);
    // Moved while inactive, because the base height is taken anew when the pickup is activated.
    g.Object("Pickup").transform().SetPosition({9, 4, 0});
    g.Object("Pickup").SetActive(true);
    EXPECT_EQ(pickup->originalPos, 4);
    g.Frame();
    EXPECT_FLOAT_EQ(At().y, Expected(4));
}

TEST_F(PowerupPickupTest, ItsOwnPauseStopsTheBobUntilItIsPlacedAgain) {
    g.Frames(10);
    pickup->SetPauseState(true);
    const float y = At().y;
    g.Frames(30);
    EXPECT_EQ(At().y, y);
    // Switching it off and on clears the pause and makes the frozen height the new base: stopped
    // at 1.3, it would then bob between 1.3 and 1.8.
    g.Object("Pickup").SetActive(false);
    g.Object("Pickup").SetActive(true);
    EXPECT_FALSE(pickup->paused);
    g.Frame();
    EXPECT_FLOAT_EQ(At().y, Expected(y));
}

}  // namespace
}  // namespace korvana::testing
