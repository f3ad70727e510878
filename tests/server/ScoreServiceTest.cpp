// The service's answers, without HTTP: what it stores (only what its own replay reached),
// what it refuses (and then stores nowhere), and how it reads the boards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ScoreService.hpp"
#include "server/SqliteScoreStore.hpp"

namespace korvana::testing {
namespace {

using nlohmann::json;
using server::CheckedRun;
using server::ScoreService;

// The replay check stands in for the game's replay: it answers what the test says, and keeps
// what it was asked.
class ScoreServiceTest : public ::testing::Test {
  protected:
    // The service is handed the time with each call, so tests move this value by hand instead of
    // waiting.
    ScoreService::Clock::time_point now = ScoreService::Clock::time_point{} + std::chrono::hours(1);
    server::SqliteScoreStore store{":memory:"};
    // Read anew at each check, so a test can change the distance or refuse a replay between two
    // submissions.
    CheckedRun outcome{true, "", 812};
    std::vector<std::string> checked;
    // The callback reaches outcome and checked through the fixture, so both are declared before
    // the service that may call it.
    ScoreService service{store, [this](const std::string& replay) {
                             checked.push_back(replay);
                             return outcome;
                         }};

    server::Reply Submit(const json& body, const std::string& address = "10.0.0.1") {
        return service.Submit(body.dump(), address, now);
    }
    // Asks without a limit, from an address that no test submits from. If the answer has no
    // entries the lookup gives null, which equals no expected board.
    json Top() {
        auto reply = service.Top("Korvana", std::nullopt, "10.0.0.9", now);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return json::parse(reply.body)["entries"];
    }
};

TEST_F(ScoreServiceTest, StoresTheReplayedDistanceNotTheClaimedOne) {
    // The request claims 99999 while the check answers 812. Both the reply and the board must show
    // 812.
    auto reply = Submit({{"name", "Ann"}, {"distance", 99999}, {"replay", {{"seed", 7}}}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(json::parse(reply.body)["entry"],
              (json{{"rank", 1}, {"name", "Ann"}, {"distance", 812}}));
    ASSERT_EQ(checked.size(), 1u);
    // Only the replay member reaches the check, without the name or the claimed distance. It is
    // compared as JSON, so key order and spacing do not matter.
    EXPECT_EQ(json::parse(checked[0]), (json{{"seed", 7}}));
    EXPECT_EQ(Top(), (json::array({{{"rank", 1}, {"name", "Ann"}, {"distance", 812}}})));
}

TEST_F(ScoreServiceTest, RefusedRequestsSayWhyAndStoreNothing) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* errorHas;
        // Whether the check was called. It is false in all these cases, as each request is turned
        // away before its replay is run.
        bool replayed;
    };
    const json replay = {{"seed", 1}};
    // A body of the wrong shape is 400, a well-formed one with a name that may not stand is 422,
    // and one over the size limit is 413. The pad alone is as long as the limit, so the JSON
    // around it takes the body over.
    const Case cases[] = {
        {"not JSON", "{\"name\": ", 400, "not a JSON object", false},
        {"an array", "[1, 2]", 400, "not a JSON object", false},
        {"no name", json{{"replay", replay}}.dump(), 400, "\"name\"", false},
        {"a number for a name", json{{"name", 5}, {"replay", replay}}.dump(), 400, "\"name\"",
         false},
        {"no replay", json{{"name", "Ann"}}.dump(), 400, "\"replay\"", false},
        {"a replay as text", json{{"name", "Ann"}, {"replay", "{}"}}.dump(), 400, "\"replay\"",
         false},
        {"a bad name", json{{"name", "<script>"}, {"replay", replay}}.dump(), 422, "name", false},
        {"too large",
         json{{"name", "Ann"},
              {"replay", {{"pad", std::string(service.Limits().maxBodyBytes, 'x')}}}}
             .dump(),
         413, "larger", false},
    };
    for (const auto& c : cases) {
        checked.clear();
        // The address ends in the index of the case. From a single address the seventh request
        // would run into the rate limit and be answered with 429.
        auto reply = service.Submit(c.body, "10.0.0." + std::to_string(&c - cases), now);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
        EXPECT_NE(json::parse(reply.body)["error"].get<std::string>().find(c.errorHas),
                  std::string::npos)
            << c.what << ": " << reply.body;
        EXPECT_EQ(checked.empty(), !c.replayed) << c.what;
    }
    EXPECT_EQ(Top(), json::array());
}

TEST_F(ScoreServiceTest, AReplayTheServerRefusesIsStoredNowhere) {
    // Ann is stored first, so the board's size of 1 at the end shows both that Bob was left out
    // and that her entry survived.
    Submit({{"name", "Ann"}, {"replay", json::object()}});
    outcome = {false, "replay refused: input 3 comes before input 2", 0};
    auto reply = Submit({{"name", "Bob"}, {"replay", json::object()}}, "10.0.0.2");
    EXPECT_EQ(reply.status, 422);
    // The reason given by the check reaches the player word for word.
    EXPECT_EQ(json::parse(reply.body)["error"], "replay refused: input 3 comes before input 2");
    EXPECT_EQ(Top().size(), 1u);
}

TEST_F(ScoreServiceTest, OneAddressIsHeldToItsRateOfSubmissions) {
    // The clock stands still, so the six use up the whole burst and the seventh has to wait for a
    // refill.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Submit({{"name", "Ann"}, {"replay", json::object()}}).status, 200) << i;
    auto refused = Submit({{"name", "Ann"}, {"replay", json::object()}});
    EXPECT_EQ(refused.status, 429);
    // One submission comes back every 10 seconds, and the last lines confirm it: after moving the
    // clock by 10, the same address is let in again.
    EXPECT_EQ(refused.retryAfter, 10);
    EXPECT_EQ(checked.size(), 6u);  // the refused one was not replayed
    EXPECT_EQ(Submit({{"name", "Bob"}, {"replay", json::object()}}, "10.0.0.2").status, 200);
    now += std::chrono::seconds(10);
    EXPECT_EQ(Submit({{"name", "Ann"}, {"replay", json::object()}}).status, 200);
}

TEST_F(ScoreServiceTest, BoardsAnswerTheirLimitsAndNeighbours) {
    for (int i = 0; i < 12; ++i) {
        // P0 gets 1000 and P11 gets 890, so the rank of a player is their number plus one. Each
        // submits from an address of their own to stay clear of the rate limit.
        outcome.distance = 1000 - i * 10;
        Submit({{"name", "P" + std::to_string(i)}, {"replay", json::object()}},
               "10.0.1." + std::to_string(i));
    }
    // With no limit given the board shows 10 of the 12.
    EXPECT_EQ(Top().size(), 10u);
    struct LimitCase {
        std::optional<std::string> limit;
        int status;
        size_t entries;
    };
    // Whole numbers from 1 to 100 are taken, and 100 simply gives the 12 there are. Values just
    // outside, trailing letters and an empty text are refused rather than clamped or replaced by
    // the default.
    const LimitCase limits[] = {{"3", 200, 3},  {"100", 200, 12}, {"0", 400, 0}, {"101", 400, 0},
                                {"-1", 400, 0}, {"3x", 400, 0},   {"", 400, 0}};
    for (const auto& c : limits) {
        auto reply = service.Top("Korvana", c.limit, "10.0.0.9", now);
        EXPECT_EQ(reply.status, c.status) << *c.limit;
        if (c.status == 200) {
            EXPECT_EQ(json::parse(reply.body)["entries"].size(), c.entries) << *c.limit;
        }
    }
    auto around = json::parse(service.Around("Korvana", "P6", "10.0.0.9", now).body)["entries"];
    // Five on each side of P6 and P6 itself: P1 to P11, or ranks 2 to 12. P6 is at index 5 with
    // 1000 - 60 = 940.
    ASSERT_EQ(around.size(), 11u);
    EXPECT_EQ(around[0]["name"], "P1");
    EXPECT_EQ(around[5], (json{{"rank", 7}, {"name", "P6"}, {"distance", 940}}));
    // A player who is not on the board gets an empty list, while an unknown board is a 404. Board
    // names are matched with their case, so "korvana" is unknown too.
    EXPECT_EQ(json::parse(service.Around("Korvana", "Nobody", "10.0.0.9", now).body),
              (json{{"entries", json::array()}}));
    EXPECT_EQ(service.Around("Other", "P6", "10.0.0.9", now).status, 404);
    EXPECT_EQ(service.Top("korvana", std::nullopt, "10.0.0.9", now).status, 404);
}

// A store that has lost its database.
class BrokenStore : public server::ScoreStore {
  public:
    // Throws in place of returning, as the other two do, so whichever way the service turns to its
    // store it meets a StoreError.
    server::RankedEntry Record(std::string_view, int64_t, int64_t) override {
        throw server::StoreError("down");
    }
    std::vector<server::RankedEntry> Top(int) override { throw server::StoreError("down"); }
    std::vector<server::RankedEntry> Around(std::string_view, int) override {
        throw server::StoreError("down");
    }
};

TEST(ScoreServiceStoreTest, ALostDatabaseIsAnAnswerToTryLater) {
    BrokenStore broken;
    // The check accepts the run, so the submission gets as far as the store and fails there, not
    // earlier.
    ScoreService service(broken, [](const std::string&) { return CheckedRun{true, "", 5}; });
    auto now = ScoreService::Clock::now();
    for (const auto& reply : {service.Submit(R"({"name": "Ann", "replay": {}})", "a", now),
                              service.Top("Korvana", std::nullopt, "a", now),
                              service.Around("Korvana", "Ann", "a", now)}) {
        // The error must be turned into a reply by each of the three calls; one that let it
        // through would end the test with an exception.
        EXPECT_EQ(reply.status, 503);
        EXPECT_TRUE(json::parse(reply.body).contains("error"));
    }
}

}  // namespace
}  // namespace korvana::testing
