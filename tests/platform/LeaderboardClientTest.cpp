// The game's side of the leaderboard server: runs go one at a time and are never lost to a
// missing network, refused ones are dropped with the reason, and what comes back is made
// safe to draw.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/LeaderboardClient.hpp"
#include "support/FakeHttp.hpp"

namespace korvana::testing {
namespace {

using nlohmann::json;

class LeaderboardClientTest : public ::testing::Test {
  protected:
    std::string Run(int seed) { return json{{"replay", 1}, {"seed", seed}}.dump(); }
    // The seed of the run in the request sent `index`-th.
    int SeedSent(size_t index) { return json::parse(http.sent.at(index).body)["replay"]["seed"]; }
    bool SentTo(size_t index, const std::string& path) {
        return http.sent.at(index).url == "http://scores.test" + path;
    }

    FakeHttp http;
    RecordingLog log;
    LeaderboardClient client{http, log, "http://scores.test/", "Ann \"Deep\" Lee"};
    double now = 100;
};

TEST_F(LeaderboardClientTest, RunsGoOneAtATimeWithThePlayersName) {
    client.SubmitRun(Run(1));
    client.SubmitRun(Run(2));
    client.Update(now);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(SentTo(0, "/scores"));
    json body = json::parse(http.sent[0].body);
    EXPECT_EQ(body["name"], "Ann \"Deep\" Lee");
    EXPECT_EQ(body["replay"], json::parse(Run(1)));
    client.Update(now += 1);
    EXPECT_EQ(http.sent.size(), 1u) << "the second waits for the first's answer";

    http.Answer(0, 200,
                R"({"entry": {"rank": 1, "name": "Ann", "distance": 640}, "replayed": 640})");
    client.Update(now += 1);
    // The next run, and the board again now that it has changed.
    ASSERT_EQ(http.sent.size(), 3u);
    EXPECT_TRUE(SentTo(1, "/leaderboards/Korvana?limit=10"));
    EXPECT_EQ(SeedSent(2), 2);
    EXPECT_TRUE(log.Contains("leaderboard: run stored at 640 m"));
    http.Answer(2, 200, "{}");
    client.Update(now += 1);
    EXPECT_EQ(client.Waiting(), 0u);
}

TEST_F(LeaderboardClientTest, WithoutAnAnswerTheRunWaitsLongerEachTime) {
    client.SubmitRun(Run(1));
    client.Update(now);
    // No network, then a busy server, then too many requests: kept each time, and the pause
    // before the next try grows 5 s, 10 s, 20 s.
    const int failures[] = {0, 503, 429};
    double pause = LeaderboardClient::kFirstRetrySeconds;
    for (int status : failures) {
        size_t tries = http.sent.size();
        http.Answer(tries - 1, status, R"({"error": "busy"})");
        client.Update(now);
        client.Update(now + pause - 0.1);
        EXPECT_EQ(http.sent.size(), tries) << "too early after " << status;
        client.Update(now += pause);
        ASSERT_EQ(http.sent.size(), tries + 1) << "not tried again after " << status;
        EXPECT_EQ(SeedSent(tries), 1);
        pause *= 2;
    }
    EXPECT_EQ(client.Waiting(), 1u);
    // Once it goes through, the pause is short again.
    http.Answer(http.sent.size() - 1, 200, "{}");
    client.SubmitRun(Run(2));
    client.Update(now);
    EXPECT_EQ(SeedSent(http.sent.size() - 1), 2);
}

TEST_F(LeaderboardClientTest, ARefusedRunIsDroppedWithTheServersReason) {
    client.SubmitRun(Run(1));
    client.SubmitRun(Run(2));
    client.Update(now);
    http.Answer(0, 422, R"({"error": "the replay was refused: input 3 comes before input 2"})");
    client.Update(now);
    EXPECT_TRUE(
        log.Contains("leaderboard: the server refused the run: the replay was refused: input 3 "
                     "comes before input 2"));
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_EQ(SeedSent(1), 2);
}

TEST_F(LeaderboardClientTest, WhatCannotBeSentOrKeptIsSaidAndLetGo) {
    client.SubmitRun("not a replay");
    EXPECT_EQ(client.Waiting(), 0u);
    EXPECT_TRUE(log.Contains("leaderboard: a run's replay is not JSON; not sent"));

    client.SubmitRun(Run(0));
    client.Update(now);  // run 0 is on its way
    for (int seed = 1; seed <= static_cast<int>(LeaderboardClient::kMaxQueued); ++seed)
        client.SubmitRun(Run(seed));
    EXPECT_EQ(client.Waiting(), LeaderboardClient::kMaxQueued);
    // Run 1 made room; run 0's answer still finds run 0 at the front.
    http.Answer(0, 200, "{}");
    client.Update(now);
    EXPECT_EQ(SeedSent(http.sent.size() - 1), 2);
}

TEST_F(LeaderboardClientTest, TheBoardComesBackSafeToDraw) {
    client.RefreshBoard();
    client.Update(now);
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_TRUE(http.sent[0].body.empty()) << "a GET";
    EXPECT_FALSE(client.HasBoard());
    http.Answer(
        0, 200,
        json{{"entries",
              {
                  {{"rank", 1}, {"name", "Ann\nLee"}, {"distance", 900}},
                  {{"rank", 2}, {"name", 7}, {"distance", 800}},  // not a name: left out
                  {{"rank", 2}, {"name", "<b>A very long name indeed</b>"}, {"distance", 800}},
              }}}
            .dump());
    client.Update(now);
    ASSERT_TRUE(client.HasBoard());
    ASSERT_EQ(client.Board().size(), 2u);
    EXPECT_EQ(client.Board()[0].name, "Ann?Lee");
    EXPECT_EQ(client.Board()[1].name, "?b?A very long n");
    EXPECT_EQ(client.Board()[1].distance, 800);
    // A failed refresh keeps the last board.
    client.RefreshBoard();
    client.Update(now);
    http.Answer(1, 0);
    client.Update(now);
    EXPECT_EQ(client.Board().size(), 2u);
}

}  // namespace
}  // namespace korvana::testing
