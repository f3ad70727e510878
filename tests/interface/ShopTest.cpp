// The shop: prices read from their labels, powerup purchases, the three submarines and the
// panel's opening and closing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/GameContext.hpp"
#include "interface/InterfaceGame.hpp"
#include "interface/PriceTag.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// ---- prices

struct PriceCase {
    const char* text;
    // An empty optional means that the label holds no price. It has to stay distinct from 0, which
    // is a valid price.
    std::optional<int> price;
};

class InterfacePriceLabels : public ::testing::TestWithParam<PriceCase> {};

TEST_P(InterfacePriceLabels, ShowAWholeNumberOrNoPrice) {
    EXPECT_EQ(ParsePrice(GetParam().text), GetParam().price);
}

// Spaces around the number and leading zeros are accepted; signs, inner spaces, fractions and
// trailing words are not. 2147483647 is the largest 32-bit int, so one more has to give no price
// instead of wrapping to a negative one.
INSTANTIATE_TEST_SUITE_P(
    Interface, InterfacePriceLabels,
    ::testing::Values(PriceCase{"150", 150}, PriceCase{" 150  ", 150}, PriceCase{"0", 0},
                      PriceCase{"0150", 150}, PriceCase{"2147483647", 2147483647},
                      PriceCase{"2147483648", std::nullopt}, PriceCase{"", std::nullopt},
                      PriceCase{"   ", std::nullopt}, PriceCase{"-5", std::nullopt},
                      PriceCase{"+5", std::nullopt}, PriceCase{"1 50", std::nullopt},
                      PriceCase{"150 coins", std::nullopt}, PriceCase{"1.5", std::nullopt}));

// ---- powerups

struct PurchaseCase {
    const char* name;  // also what the missions hear
    // Pointers to members let one test body press four different buttons and read four different
    // counts.
    void (GUIManager::*buy)(Text*);
    int SaveManager::*count;
    const char* ownedLabel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PurchaseCase. Failures then show the name instead of raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* out) {
    *out << c.name;
}

const PurchaseCase kPurchases[] = {
    {"ExtraSpeed", &GUIManager::BuySpeed, &SaveManager::extraSpeed, "UI/Shop/Owned1"},
    {"Shield", &GUIManager::BuyShield, &SaveManager::shield, "UI/Shop/Owned2"},
    {"SonicBlast", &GUIManager::BuySonicBlast, &SaveManager::sonicWave, "UI/Shop/Owned3"},
    {"Revive", &GUIManager::BuyRevive, &SaveManager::revive, "UI/Shop/Owned4"},
};

class InterfacePurchases : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(InterfacePurchases, WithExactlyThePriceLeaveNothingAndAreSaved) {
    const PurchaseCase& c = GetParam();
    // The balance equals the price, which pins the comparison: 300 coins must be enough for 300,
    // leaving 0.
    InterfaceGame g({{"Coin ammount", 300}});
    (g.gui->*c.buy)(g.Price("300"));
    EXPECT_EQ(g.Profile().coinAmmount, 0);
    EXPECT_EQ(g.Profile().*c.count, 1);
    EXPECT_EQ(g.store.DurableInt("Coin ammount"), 0);
    EXPECT_EQ(g.Label("UI/Shop/Coins"), "0");
    EXPECT_EQ(g.Label(c.ownedLabel), "1");
    // The first mission wants a shield bought.
    EXPECT_EQ(g.missions->missions[0]->IsCompleted(), std::string(c.name) == "Shield");
}

TEST_P(InterfacePurchases, OneCoinShortChangeNothing) {
    const PurchaseCase& c = GetParam();
    // One coin below the price is the other side of the same boundary.
    InterfaceGame g({{"Coin ammount", 299}});
    (g.gui->*c.buy)(g.Price("300"));
    EXPECT_EQ(g.Profile().coinAmmount, 299);
    EXPECT_EQ(g.Profile().*c.count, 0);
    // The label is still empty because the shop was not opened and a refused purchase does not
    // refresh it.
    EXPECT_EQ(g.Label("UI/Shop/Coins"), "");
    EXPECT_FALSE(g.missions->missions[0]->IsCompleted());
}

TEST_P(InterfacePurchases, WithABadPriceLabelAreRefusedAndSaySo) {
    const PurchaseCase& c = GetParam();
    // The default 1500 coins would easily cover 12, so a parser that stopped at the letter would
    // sell here. The refusal has to come from the label, not from the balance.
    InterfaceGame g;
    (g.gui->*c.buy)(g.Price("12a"));
    EXPECT_EQ(g.Profile().coinAmmount, 1500);
    EXPECT_EQ(g.Profile().*c.count, 0);
    EXPECT_TRUE(g.log.Contains(
        "GUIManager: the price label \"UI/Shop/Price\" shows \"12a\", which is not a whole "
        "number; the purchase is refused"));
}

// Each of the three test bodies runs for the four rows of the table.
INSTANTIATE_TEST_SUITE_P(Interface, InterfacePurchases, ::testing::ValuesIn(kPurchases));

TEST(InterfaceShop, APurchaseThatCompletesAMissionNotifiesWhileTheShopIsOpen) {
    InterfaceGame g;
    g.gui->ToggleShopMenu();
    g.gui->BuyShield(g.Price("100"));
    EXPECT_EQ(g.Label("UI/Note1/Text"), "Buy a shield");
    EXPECT_TRUE(g.Param("UI/Note1", "Pos1"));
    EXPECT_TRUE(g.Param("UI/Shop", "ShowPanel"));
}

// ---- submarines

// Marks the profile in memory only: a save would carry the mark into the store.
void MarkUnsaved(InterfaceGame& g) {
    // 4321 differs from what the store holds, so the two agree only after a save has written the
    // profile out.
    g.Profile().bestDistance = 4321;
}
// Means something only after MarkUnsaved on the same game.
bool SavedSinceMarked(InterfaceGame& g) {
    return g.store.GetInt("Best Distance") == 4321;
}

TEST(InterfaceSubmarines, TheSecondIsBoughtOnceThenChosenFree) {
    InterfaceGame g({{"Coin ammount", 2000}});
    // Buying also selects: 2000 - 1000 = 1000 coins remain and the skin index becomes 1 in the
    // profile and on the submarine itself.
    g.gui->BuySubmarine2(g.Price("1000"));
    EXPECT_EQ(g.Profile().coinAmmount, 1000);
    EXPECT_EQ(g.Profile().skin2Unlocked, 1);
    EXPECT_EQ(g.Profile().currentSkinID, 1);
    EXPECT_EQ(g.sub->currentSkinID, 1);

    // Going back to the first submarine makes the next call a real change of choice. The remaining
    // 1000 coins would just pay the price again, so a second charge would show as 0.
    g.gui->BuySubmarine1();
    g.gui->BuySubmarine2(g.Price("1000"));
    EXPECT_EQ(g.Profile().coinAmmount, 1000);
    EXPECT_EQ(g.Profile().currentSkinID, 1);
    EXPECT_EQ(g.store.DurableInt("Skin ID"), 1);

    // The second submarine is now in use, and choosing it again must not cause a save. The first
    // one behaves differently, as the next test shows.
    MarkUnsaved(g);
    g.gui->BuySubmarine2(g.Price("1000"));
    EXPECT_FALSE(SavedSinceMarked(g));
}

TEST(InterfaceSubmarines, TheFirstIsChosenAndSavedEvenWhenInUse) {
    InterfaceGame g;
    MarkUnsaved(g);
    g.gui->BuySubmarine1();
    EXPECT_TRUE(SavedSinceMarked(g));
    EXPECT_EQ(g.Get<Image>("UI/Shop/Sub1")->sprite, InterfaceGame::RoleSprite(0));
}

TEST(InterfaceSubmarines, TheThirdForSaleNeedsEnoughCoins) {
    // 999 is one coin below the price, so nothing is unlocked, selected or charged.
    InterfaceGame g({{"Coin ammount", 999}});
    g.gui->BuySubmarine3(g.Price("1000"));
    EXPECT_EQ(g.Profile().skin3Unlocked, 0);
    EXPECT_EQ(g.Profile().currentSkinID, 0);
    EXPECT_EQ(g.Profile().coinAmmount, 999);
}

TEST(InterfaceSubmarines, ButtonsAndFansWithOnlyTheThirdBoughtAndInUse) {
    // The third is owned while the second is not, so a button cannot infer its state from the
    // number of submarines bought or from their order.
    InterfaceGame g({{"Skin ID", 2}, {"Skin 3 Unlocked", 1}});
    g.gui->ToggleShopMenu();
    EXPECT_EQ(g.Get<Image>("UI/Shop/Sub1")->sprite, InterfaceGame::RoleSprite(1));  // owned
    EXPECT_EQ(g.Get<Image>("UI/Shop/Sub2")->sprite, InterfaceGame::RoleSprite(2));  // for sale
    EXPECT_EQ(g.Get<Image>("UI/Shop/Sub3")->sprite, InterfaceGame::RoleSprite(0));  // in use
    // Skin 2 shows neither part, while skin 0, chosen below, shows the fan without the rotor.
    EXPECT_FALSE(g.Active("Sub/Fan"));
    EXPECT_FALSE(g.Active("Sub/Rotor"));

    g.gui->BuySubmarine1();
    EXPECT_TRUE(g.Active("Sub/Fan"));
    EXPECT_FALSE(g.Active("Sub/Rotor"));
    // Losing the selection turns the third from in use to owned, not back to for sale.
    EXPECT_EQ(g.Get<Image>("UI/Shop/Sub3")->sprite, InterfaceGame::RoleSprite(1));
}

// ---- the panel

TEST(InterfaceShopPanel, OpensRefreshedAndIsPutAwayHalfASecondAfterClosing) {
    InterfaceGame g({{"Revive", 2}});
    g.gui->ToggleShopMenu();
    EXPECT_TRUE(g.Active("UI/Shop"));
    EXPECT_TRUE(g.Param("UI/Shop", "ShowPanel"));
    EXPECT_EQ(g.Label("UI/Shop/Coins"), "1500");
    EXPECT_EQ(g.Label("UI/Shop/Owned4"), "2");

    g.gui->ToggleShopMenu();
    EXPECT_FALSE(g.Param("UI/Shop", "ShowPanel"));
    // The panel object has to outlive the flag so that the closing can be seen. The half second
    // lies between 0.45 and 0.45 + 0.1 = 0.55.
    EXPECT_TRUE(g.ClosesIn("UI/Shop", 0.45, 0.1));
}

TEST(InterfaceShopPanel, ReopenedWithinHalfASecondStaysOpen) {
    InterfaceGame g;
    g.gui->ToggleShopMenu();
    g.gui->ToggleShopMenu();
    // At 0.3 s the first closing is still pending. Unless reopening cancels it, the panel would
    // vanish 0.2 s later, and the full second below runs well past that moment.
    g.Seconds(0.3);
    g.gui->ToggleShopMenu();
    g.Seconds(1);
    EXPECT_TRUE(g.Active("UI/Shop"));
    EXPECT_TRUE(g.Param("UI/Shop", "ShowPanel"));

    // Its own closing still puts it away.
    g.gui->ToggleShopMenu();
    // Just past the half second, counted from this last closing.
    g.Seconds(0.55);
    EXPECT_FALSE(g.Active("UI/Shop"));
}

}  // namespace
}  // namespace korvana
