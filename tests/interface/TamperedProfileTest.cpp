// A hand-edited save can hold any int. Every sum the game makes on a profile value stops at
// the top instead of wrapping into a debt, and what is saved is that top value.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "interface/InterfaceGame.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// One way of adding to a profile value that already sits at the int limit or one below it.
struct TopCase {
    const char* name;
    // The key and the field have to name the same value: the test seeds through the key and reads
    // the result through the field.
    const char* key;
    int stored;
    std::function<void(InterfaceGame&)> act;
    int SaveManager::*field;
};

void PrintTo(const TopCase& c, std::ostream* out) {
    *out << c.name;
}

class TamperedProfileSums : public ::testing::TestWithParam<TopCase> {};

TEST_P(TamperedProfileSums, StopAtTheTopAndSaveIt) {
    const TopCase& c = GetParam();
    InterfaceGame g({{c.key, c.stored}});
    c.act(g);
    EXPECT_EQ(g.Profile().*c.field, INT_MAX);
    // Saving explicitly makes the stored value comparable even where the action itself does not
    // save.
    g.Profile().SaveData();
    EXPECT_EQ(g.store.DurableInt(c.key), INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, TamperedProfileSums,
    ::testing::Values(TopCase{"PurchaseOfAPowerupOwnedToTheTop", "Extra Speed", INT_MAX,
                              [](InterfaceGame& g) { g.gui->BuySpeed(g.Price("300")); },
                              &SaveManager::extraSpeed},
                      TopCase{"PickupOfAPowerupOwnedToTheTop", "Revive", INT_MAX,
                              [](InterfaceGame& g) { g.gui->ShowPowerup("Revive"); },
                              &SaveManager::revive},
                      TopCase{"RewardOnANearlyFullBalance", "Coin ammount", INT_MAX - 1,
                              [](InterfaceGame& g) {
                                  // INT_MAX - 1 leaves room for one coin, while the reward is 400.
                                  // Signed overflow is undefined in C++, so the sum has to be
                                  // limited before it is made, not repaired afterwards.
                                  g.services.ads.rewardedAdCompleted.Raise("net", "Default");
                              },
                              &SaveManager::coinAmmount},
                      TopCase{"RunCoinsOnAFullBalance", "Coin ammount", INT_MAX,
                              [](InterfaceGame& g) {
                                  g.StartRun();
                                  // The coins of a run join the balance when the run ends, so
                                  // three coins are collected first and LevelEnded makes the sum.
                                  for (int i = 0; i < 3; ++i)
                                      g.run->CoinCollected({0, 0});
                                  g.run->LevelEnded();
                              },
                              &SaveManager::coinAmmount}),
    testing::CaseName());

TEST(TamperedProfile, AFullBalanceStillBuys) {
    InterfaceGame g({{"Coin ammount", INT_MAX}});
    g.gui->BuyShield(g.Price("300"));
    // The limit applies to sums; a subtraction from a full balance has to stay exact.
    EXPECT_EQ(g.Profile().coinAmmount, INT_MAX - 300);
    EXPECT_EQ(g.Profile().shield, 1);
}

}  // namespace
}  // namespace korvana
