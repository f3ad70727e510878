// The scene's buttons reach the interface's handlers by name, with the argument each takes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flow/GameContext.hpp"
#include "interface/InterfaceGame.hpp"

namespace korvana {
namespace {

using testing::InterfaceGame;

// Every handler a scene may bind, with an argument of the kind it takes (empty: none).
const std::vector<std::pair<const char*, const char*>> kHandlers = {
    {"PauseButton", ""},
    {"Retry", ""},
    {"QuitToMain", ""},
    {"UseExtraSpeed", "UI/Main/Powerup1"},
    {"UseShield", "UI/Main/Powerup2"},
    {"UseSonicWave", "UI/Main/Powerup3"},
    {"RevivePlayer", ""},
    {"ToggleShopMenu", ""},
    {"BuySpeed", "UI/Shop/Price"},
    {"BuyShield", "UI/Shop/Price"},
    {"BuySonicBlast", "UI/Shop/Price"},
    {"BuyRevive", "UI/Shop/Price"},
    {"BuySubmarine1", ""},
    {"BuySubmarine2", "UI/Shop/Price"},
    {"BuySubmarine3", "UI/Shop/Price"},
    {"ChangeTopMenuState", "UI/Top/Arrow"},
    {"ToggleMissionMenu", ""},
    {"ChangeAudioState", ""},
    {"PlayTrigger", "UI/Top/Arrow"},
    {"FreeCoins", "UI/Shop/Price"},
    {"OneStepSharing", ""},
    {"ShowLeaderboardUI", ""},
    {"SignOut", ""},
    {"QuitGame", ""},
};

// A button for each handler, bound with its argument.
std::string ButtonObjects() {
    std::string objects;
    for (const auto& [handler, arg] : kHandlers) {
        std::string binding = R"({"handler": "GUIManager.)" + std::string(handler) + "\"";
        if (*arg)
            binding += R"(, "arg": ")" + std::string(arg) + "\"";
        objects += (objects.empty() ? "" : ", ") + std::string(R"({"name": "Button)") + handler +
                   R"(", "components": [{"type": "Button", "onClick": [)" + binding + "}]}]}";
    }
    return objects;
}

TEST(InterfaceButtons, BindEveryHandlerWithItsArgument) {
    InterfaceGame g({}, ButtonObjects());
    g.Get<Button>("ButtonPlayTrigger")->Click();
    EXPECT_TRUE(g.gui->InPlayMode());

    g.Price("250");
    g.Get<Button>("ButtonBuyRevive")->Click();
    EXPECT_EQ(g.Profile().revive, 1);
    EXPECT_EQ(g.Profile().coinAmmount, 1250);
}

}  // namespace
}  // namespace korvana
