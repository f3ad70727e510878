// The shop panel: powerups bought one at a time, and the three submarines bought and chosen.
// Prices are the texts of the labels beside the buy buttons.
#include <string>

#include "flow/GameContext.hpp"
#include "interface/GUIManager.hpp"
#include "interface/PowerupSlots.hpp"
#include "interface/PriceTag.hpp"
#include "interface/ScreenParts.hpp"
#include "missions/MissionManager.hpp"
#include "platform/Saturating.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {
namespace {

constexpr int kSubmarineCount = 3;
enum SkinButtonSprite : int { kInUse = 0, kOwned = 1, kForSale = 2 };

// Submarine 0 is always owned; the purchases of the other two are kept in the profile.
int* SkinUnlocked(SaveManager& profile, int skin) {
    switch (skin) {
        case 1:
            return &profile.skin2Unlocked;
        case 2:
            return &profile.skin3Unlocked;
        default:
            // Null means there is no purchase to record. SubmarineButtonSprite() takes it as
            // owned, while BuySubmarine() dereferences the result and so must not be given
            // submarine 0.
            return nullptr;
    }
}

}  // namespace

void GUIManager::ToggleShopMenu() {
    // An earlier close may have deactivated the shop's object, so it is switched on before its
    // animator is read or driven.
    SetMenuActive(shopAnimator, true);
    if (Parameter(shopAnimator, "ShowPanel")) {
        SetParameter(shopAnimator, "ShowPanel", false);
        DisableMenuLater(shopAnimator, 0.5f);
        SetObjectActive(shopBackdrop, false);
        return;
    }
    // Counts and coins also change outside the shop, for example through ShowPowerup(), so the
    // panel is refilled before it appears.
    UpdateShopDisplay();
    ShowMenu(shopAnimator, "ShowPanel");
    SetObjectActive(shopBackdrop, true);
}

// Redraws the panel from the profile without changing it; purchases, submarine choices and ad
// rewards all end here, after their changes are made.
void GUIManager::UpdateShopDisplay() {
    SaveManager& profile = Profile(scene());
    SetLabel(coinAmmount, std::to_string(profile.coinAmmount));
    for (size_t slot = 0; slot < kPowerupSlots.size(); ++slot) {
        SetLabel(ShopOwnedItems[slot], std::to_string(profile.*kPowerupSlots[slot].count));
        // Powerups can be bought repeatedly, so price and balance alone decide the dimming.
        DimIfOutOfReach(shopBuyButtons[slot], true);
    }
    for (int skin = 0; skin < kSubmarineCount; ++skin) {
        const int sprite = SubmarineButtonSprite(skin);
        ShowSprite(shopSubmarineButtons[skin], ShopSkinButtonSprites, static_cast<size_t>(sprite));
        Image* button = shopSubmarineButtons[skin];
        // Passing false for a submarine that is owned or in use also clears the dimming left from
        // when it was for sale.
        DimIfOutOfReach(button ? button->gameObject().GetComponent<Animator>() : nullptr,
                        sprite == kForSale);
    }
    if (playerManager) {
        // With submarine 2 chosen, both fans are off.
        SetObjectActive(playerManager->fan, profile.currentSkinID == 0);
        SetObjectActive(playerManager->helicopterfan, profile.currentSkinID == 1);
    }
}

void GUIManager::DimIfOutOfReach(Animator* button, bool forSale) {
    if (!button)
        return;
    const Text* priceTag = ChildLabel(&button->gameObject(), "Price");
    const std::optional<int> price = priceTag ? ParsePrice(priceTag->text) : std::nullopt;
    // The price is read only once it is known to exist, and an unreadable one leaves the button
    // undimmed. At a price of 500, a balance of 499 dims the button and 500 does not.
    SetParameter(button, "Dimmed", forSale && price && *price > Profile(scene()).coinAmmount);
}

int GUIManager::SubmarineButtonSprite(int skin) const {
    SaveManager& profile = Profile(scene());
    // Tested before ownership, so submarine 0 shows as owned only while another one is in use.
    if (profile.currentSkinID == skin)
        return kInUse;
    const int* unlocked = SkinUnlocked(profile, skin);
    return !unlocked || *unlocked == 1 ? kOwned : kForSale;
}

// Changes the balance in memory only. The caller adds the goods and then saves, so payment and
// goods reach the profile's save together.
bool GUIManager::SpendCoins(const Text* priceTag) {
    const std::optional<int> price = priceTag ? ParsePrice(priceTag->text) : std::nullopt;
    if (!price) {
        const std::string problem = priceTag
                                        ? "\"" + priceTag->gameObject().Path() + "\" shows \"" +
                                              priceTag->text + "\", which is not a whole number"
                                        : std::string("is not set");
        scene().GetLog().Write("GUIManager: the price label " + problem +
                               "; the purchase is refused");
        return false;
    }
    SaveManager& profile = Profile(scene());
    // Compared rather than subtracted, so that no balance and price can overflow.
    if (profile.coinAmmount < *price)
        return false;
    // ParsePrice() yields no negative number, so this cannot raise the balance; 400 coins at a
    // price of 400 leave 0.
    profile.coinAmmount -= *price;
    return true;
}

// ---- powerups

void GUIManager::BuySpeed(Text* priceTag) {
    BuyPowerup(priceTag, kExtraSpeedSlot);
}

void GUIManager::BuyShield(Text* priceTag) {
    BuyPowerup(priceTag, kShieldSlot);
}

void GUIManager::BuySonicBlast(Text* priceTag) {
    BuyPowerup(priceTag, kSonicBlastSlot);
}

void GUIManager::BuyRevive(Text* priceTag) {
    BuyPowerup(priceTag, kReviveSlot);
}

void GUIManager::BuyPowerup(Text* priceTag, int slot) {
    // Nothing has changed when this fails, so there is nothing to undo, save or report to the
    // missions.
    if (!SpendCoins(priceTag))
        return;
    SaveManager& profile = Profile(scene());
    int& count = profile.*kPowerupSlots[slot].count;
    count = SaturatingAdd(count, 1);
    profile.SaveData();
    if (missionManager)
        missionManager->ShopEvent(std::string(kPowerupSlots[slot].name));
    UpdateShopDisplay();
}

// ---- submarines

// Chosen again even when already in use: the press still saves and refreshes.
void GUIManager::BuySubmarine1() {
    ChooseSubmarine(0);
}

void GUIManager::BuySubmarine2(Text* priceTag) {
    BuySubmarine(priceTag, 1);
}

void GUIManager::BuySubmarine3(Text* priceTag) {
    BuySubmarine(priceTag, 2);
}

// A submarine for sale is bought and chosen at once; one owned is chosen free; the one in
// use is left alone.
void GUIManager::BuySubmarine(Text* priceTag, int skin) {
    SaveManager& profile = Profile(scene());
    // A reference into the profile, so setting it below marks the purchase there. It needs skin 1
    // or 2, which the two callers pass.
    int& unlocked = *SkinUnlocked(profile, skin);
    if (unlocked == 0) {
        if (!SpendCoins(priceTag))
            return;
        // Left unsaved here, because ChooseSubmarine() saves it along with the payment and the
        // choice. With 500 coins and a price of 300, that one save holds 200 coins, the unlocked
        // submarine and its selection.
        unlocked = 1;
    } else if (profile.currentSkinID == skin) {
        return;
    }
    ChooseSubmarine(skin);
}

// Does not check ownership; callers settle that first. The new ID must be set before the display
// update, which picks button sprites and fans by it.
void GUIManager::ChooseSubmarine(int skin) {
    SaveManager& profile = Profile(scene());
    profile.currentSkinID = skin;
    profile.SaveData();
    if (playerManager)
        playerManager->ChangeSkin(skin);
    UpdateShopDisplay();
}

}  // namespace korvana
