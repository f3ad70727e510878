// The leaderboard panel with a server: this machine's scores until the server has answered
// (or while it cannot be reached), then the server's board, redrawn while open when a newer
// one arrives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "render/StandInFixture.hpp"
#include "support/FakeHttp.hpp"

namespace korvana::testing {
namespace {

constexpr const char* kScores = "StandIns/Leaderboard/Panel/Inside/Scores";

class ServerLeaderboardPanelTest : public ::testing::Test, public StandInFixture {
  protected:
    ServerLeaderboardPanelTest() {
        standIns.UseServer(http, "http://scores.test", "Ann");
        standIns.games.Initialise();
        standIns.games.ReportScore(120, "Korvana");
    }
    void Tick() {
        standIns.Update(seconds += 1);
        Frame();
    }
    std::string Board(std::initializer_list<std::pair<const char*, int>> entries) {
        nlohmann::json list = nlohmann::json::array();
        int rank = 1;
        for (auto [name, distance] : entries)
            list.push_back({{"rank", rank++}, {"name", name}, {"distance", distance}});
        return nlohmann::json{{"entries", list}}.dump();
    }

    FakeHttp http;
    double seconds = 0;
};

TEST_F(ServerLeaderboardPanelTest, LocalScoresUntilTheServerAnswersThenItsBoard) {
    standIns.games.ShowLeaderboard("Korvana");
    Tick();
    EXPECT_EQ(TextOf(kScores), "1.   120   < you");
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].url, "http://scores.test/leaderboards/Korvana?limit=10");

    http.Answer(0, 200, Board({{"Bob", 900}, {"Ann", 640}}));
    Tick();
    EXPECT_EQ(TextOf(kScores), "1.   Bob   900\n2.   Ann   640   < you") << "redrawn while open";

    // Opened again with the network gone: the last board stays.
    TapOn("StandIns/Leaderboard/Panel/Inside/Close");
    standIns.games.ShowLeaderboard("Korvana");
    Tick();
    http.Answer(1, 0);
    Tick();
    EXPECT_EQ(TextOf(kScores), "1.   Bob   900\n2.   Ann   640   < you");
}

TEST_F(ServerLeaderboardPanelTest, AServerThatNeverAnsweredLeavesTheLocalBoard) {
    standIns.games.ShowLeaderboard("Korvana");
    Tick();
    http.Answer(0, 0);
    Tick();
    EXPECT_EQ(TextOf(kScores), "1.   120   < you");
    EXPECT_TRUE(Shown("StandIns/Leaderboard/Panel/Inside"));
}

}  // namespace
}  // namespace korvana::testing
