// Once a run has warmed up (pools collected, effect copies made, routine frames recycled),
// a frame of play allocates nothing: not while the world spawns and recycles, nor while
// coins are taken and obstacles explode.
#include <gtest/gtest.h>

#include "app/Bot.hpp"
#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "missions/MissionManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/AllocationCounter.hpp"
#include "support/TestEnvironment.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {
namespace {

TEST(SteadyFrameTest, AWarmRunAllocatesNothingPerFrame) {
    TestEnvironment env(/*keepAudioHistory=*/false);
    Game game(env.For(GameAssets(), 5));
    game.Load(DefaultScenePath());
    // Every mission done, so no slot is filled: a completion saves and notifies, which is
    // not a steady frame.
    auto* missions = game.GetScene().FindComponent<MissionManager>();
    game.Profile().missionDataString = std::string(missions->missions.size(), '1');
    *game.Profile().missionID = {-1, -1, -1};
    ASSERT_EQ(PressButton(game.GetScene(), "GUIManager.PlayTrigger"), PressResult::Pressed);
    auto* sub = game.GetScene().FindComponent<PlayerManager>();
    Bot bot(game, 1.0f / 60);
    auto frame = [&] {
        // Obstacles break on the hull instead of wrecking it, so the run never ends.
        sub->playerVulnerability = PlayerVulnerability::Disabled;
        bot.Steer();
        game.Frame(1.0f / 60);
    };
    // Pools settle at the most that are ever out at once (coin sparkles, torpedo markers and
    // their routines); with seed 5 that high water comes within the first minute.
    for (int i = 0; i < 60 * 70; ++i)
        frame();

    AllocationCounter counter;
    for (int i = 0; i < 60 * 20; ++i)
        frame();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(game.GetScene().FindComponent<LevelGenerator>()->distance, 400);
}

}  // namespace
}  // namespace korvana::testing
