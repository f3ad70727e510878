// Both stores answer the same way: each name keeps its best, ranks are shared on ties,
// the neighbourhood of a name is cut at the board's ends, and names are data, never SQL.
#include <gtest/gtest.h>

#include <filesystem>

#include "server/StoreFixture.hpp"

namespace korvana::testing {
namespace {

using server::RankedEntry;

std::vector<std::string> Names(const std::vector<RankedEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

std::vector<int64_t> Ranks(const std::vector<RankedEntry>& entries) {
    std::vector<int64_t> ranks;
    for (const auto& e : entries)
        ranks.push_back(e.rank);
    return ranks;
}

using ScoreStoreTest = StoreFixture;

TEST_P(ScoreStoreTest, EachNameKeepsItsBestAndReportsItsRank) {
    EXPECT_EQ(store->Record("Ann", 500, 1).rank, 1);
    RankedEntry bob = store->Record("Bob", 800, 2);
    EXPECT_EQ(bob.rank, 1);
    EXPECT_EQ(bob.distance, 800);
    // A worse run changes nothing; a better one replaces the best.
    RankedEntry annWorse = store->Record("Ann", 300, 3);
    EXPECT_EQ(annWorse.distance, 500);
    EXPECT_EQ(annWorse.rank, 2);
    EXPECT_EQ(store->Record("Ann", 900, 4).rank, 1);

    auto top = store->Top(10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, "Ann");
    EXPECT_EQ(top[0].distance, 900);
    EXPECT_EQ(top[1].name, "Bob");
    EXPECT_EQ(top[1].rank, 2);
}

TEST_P(ScoreStoreTest, TiesShareARankAndTheEarlierComesFirst) {
    store->Record("Late", 700, 30);
    store->Record("Early", 700, 10);
    store->Record("Best", 900, 20);
    store->Record("Last", 100, 5);
    auto top = store->Top(10);
    EXPECT_EQ(Names(top), (std::vector<std::string>{"Best", "Early", "Late", "Last"}));
    EXPECT_EQ(Ranks(top), (std::vector<int64_t>{1, 2, 2, 4}));
    EXPECT_EQ(Names(store->Top(2)), (std::vector<std::string>{"Best", "Early"}));
}

TEST_P(ScoreStoreTest, AroundIsCutAtTheEndsOfTheBoard) {
    for (int i = 0; i < 8; ++i)
        store->Record("P" + std::to_string(i), 1000 - i * 100, i);
    EXPECT_EQ(Names(store->Around("P4", 2)),
              (std::vector<std::string>{"P2", "P3", "P4", "P5", "P6"}));
    EXPECT_EQ(Names(store->Around("P0", 2)), (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_EQ(Names(store->Around("P7", 1)), (std::vector<std::string>{"P6", "P7"}));
    EXPECT_EQ(Ranks(store->Around("P7", 0)), (std::vector<int64_t>{8}));
    EXPECT_TRUE(store->Around("Nobody", 5).empty());
    EXPECT_TRUE(store->Top(5).size() == 5u);
}

TEST_P(ScoreStoreTest, NamesAreStoredAsDataNotStatements) {
    // The store takes whatever text it is given (the service checks names before): quotes and
    // statement syntax must come back as they went in, and the table must still be there.
    const std::string sly = "x'); DROP TABLE korvana_scores; --";
    store->Record(sly, 50, 1);
    store->Record("O'Neil \"the\" %_", 60, 2);
    EXPECT_EQ(Names(store->Top(10)), (std::vector<std::string>{"O'Neil \"the\" %_", sly}));
    EXPECT_EQ(Names(store->Around("%", 3)), std::vector<std::string>{});
    EXPECT_EQ(store->Around(sly, 0).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreStoreTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

TEST(SqliteScoreStoreTest, TheFileKeepsTheBoardAcrossOpenings) {
    auto path = std::filesystem::temp_directory_path() /
                ("korvana-scores-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    {
        server::SqliteScoreStore store(path.string());
        store.Record("Ann", 640, 1);
    }
    {
        server::SqliteScoreStore store(path.string());
        auto top = store.Top(10);
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0].distance, 640);
    }
    std::filesystem::remove(path);
}

TEST(SqliteScoreStoreTest, AFolderThatCannotHoldTheFileIsAClearError) {
    try {
        server::SqliteScoreStore store("/nonexistent-folder/scores.sqlite");
        FAIL() << "opened a file in a folder that does not exist";
    } catch (const server::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/scores.sqlite"),
                  std::string::npos);
    }
}

TEST(PostgresScoreStoreTest, AnUnreachableDatabaseIsAStoreErrorWithoutThePassword) {
    try {
        server::PostgresScoreStore store(
            "postgresql://player:hunter2@127.0.0.1:1/none?connect_timeout=2");
        FAIL() << "connected to nothing";
    } catch (const server::StoreError& e) {
        EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace korvana::testing
