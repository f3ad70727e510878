// A home screen with the real run controller, submarine, powerup controller, missions and
// sound controller behind the interface: every screen element the interface drives, three
// missions (the first is bought in the shop), no world. The profile the run controller loads
// at set-up can be given first.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionManager.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/SceneText.hpp"
#include "support/TestGame.hpp"

namespace korvana::testing {

// Tests call the handlers on `gui` and read the outcome back by scene path, from the profile or
// from the log of service calls. The controllers are real, so a call such as UseShield runs
// through the powerup controller to the submarine, and time moves on just when a test asks for it
// with Frame or Seconds.
class InterfaceGame : public TestGame {
  public:
    // `stored`: profile keys as the preferences store holds them ("Coin ammount", "Revive").
    // `moreObjects`: further root objects, JSON objects separated by commas.
    explicit InterfaceGame(const std::map<std::string, int>& stored = {},
                           const std::string& moreObjects = "") {
        // A whole stored profile, as a player's game writes it, with the given keys changed.
        SaveManager(store).SaveData();
        // These keys are set after SaveData, which would otherwise write over them with its
        // defaults. Keys that are not given keep those defaults: with no "Coin ammount" passed,
        // the balance starts at 1500, the sum the tests reckon from.
        for (const auto& [key, value] : stored)
            store.SetInt(key, value);
        // The starting values are flushed before the game loads, so a test that reads a durable
        // value later compares it with a known start.
        store.Flush();
        // The store has to be complete by now, since the run controller reads the profile during
        // set-up. The pointers below can be looked up just after this, when the scene's objects
        // exist.
        Load(SceneText(moreObjects));
        gui = Get<GUIManager>("UI");
        run = Get<LevelManager>("Run");
        sub = Get<PlayerManager>("Sub");
        powerups = Get<PowerupManager>("Powerups");
        missions = Get<MissionManager>("Missions");
    }

    // The sprites the scene gives the arrow, the sound buttons and the submarine buttons, by
    // role number: three different pictures of the game's catalog.
    static const Sprite* RoleSprite(size_t role) { return GameAssets().Sprites().at(role).get(); }

    // Tells what the animator has been told to show, not whether the object is on. A closing menu
    // has its parameter false at once while the object stays active until the animation is over,
    // so tests check the two separately.
    bool Param(const std::string& path, const std::string& parameter) {
        return Get<Animator>(path)->GetBool(parameter);
    }
    bool Active(const std::string& path) { return Object(path).ActiveSelf(); }
    const std::string& Label(const std::string& path) { return Get<Text>(path)->text; }
    // Sets the price and returns its label, because the shop handlers take the label as their
    // argument and get the price from there. With "250" on it and 1500 coins, buying a revive
    // leaves 1250. There is one label for all items, so a second call replaces the first price.
    Text* Price(const std::string& text) {
        Text* price = Get<Text>("UI/Shop/Price");
        price->text = text;
        return price;
    }
    // The argument that ChangeTopMenuState and PlayTrigger take, and the image whose sprite they
    // change: role 0 for a closed top menu, role 1 for an open one.
    Image* Arrow() { return Get<Image>("UI/Top/Arrow"); }
    // A service call as the recording services log it.
    static Json ServiceCall(const std::string& call, Json args = Json::array()) {
        // Both keys must match the log's entries exactly, since tests compare whole objects. A
        // call without arguments carries an empty array, which is not equal to null.
        return Json{{"call", call}, {"args", std::move(args)}};
    }
    // The log must hold at least one call, as back() on an empty one is undefined.
    Json LastServiceCall() { return services.calls.Calls().back(); }
    // `slot` counts from 0 while the scene's names count from 1, so slot 0 is UI/Main/Powerup1.
    // Slots 0 to 2 are extra speed, shield and sonic wave, and slot 3 is the revive offer. The
    // index is used as it is and must lie in 0 to 3.
    Animator* PowerupButton(int slot) { return gui->powerupButtons[slot]; }

    // The run's screen up, nothing over it, the submarine steerable.
    ::testing::AssertionResult OnTheRunScreen() {
        // The conditions are tried one after the other and the first that fails gives its reason,
        // so a failed EXPECT_TRUE says which part of the screen is wrong.
        if (!Active("UI/Main"))
            return ::testing::AssertionFailure() << "the run's screen is off";
        if (Param("UI/Overlay", "Visible"))
            return ::testing::AssertionFailure() << "the overlay is shown";
        if (sub->playerState != PlayerState::Enabled)
            return ::testing::AssertionFailure() << "the submarine is not steerable";
        return ::testing::AssertionSuccess();
    }
    // A menu told to hide: still on, playing its closing animation, for `closing` seconds of
    // play, and off within `within` seconds more.
    ::testing::AssertionResult ClosesIn(const std::string& path, double closing, double within) {
        // Moves the game on by `closing` plus `within` seconds in all, unless the first check
        // fails. The early check catches a menu switched off without its animation, the late one a
        // menu that stays: ClosesIn("UI/Top", 0.95, 0.1) looks at 0.95 s and at 1.05 s.
        Seconds(closing);
        if (!Active(path))
            return ::testing::AssertionFailure() << path << " was off within " << closing << " s";
        Seconds(within);
        if (Active(path))
            return ::testing::AssertionFailure()
                   << path << " was still on after " << closing + within << " s";
        return ::testing::AssertionSuccess();
    }

    // The home screen's play area, then one frame of the run.
    void StartRun() {
        // The tap puts the interface in play mode and the frame lets the game update once in it. A
        // test that needs the state straight after the tap calls PlayTrigger itself.
        gui->PlayTrigger(Arrow());
        Frame();
    }

    // Looked up once in the constructor and not owned here: they point at components of the loaded
    // scene.
    GUIManager* gui = nullptr;
    LevelManager* run = nullptr;
    PlayerManager* sub = nullptr;
    PowerupManager* powerups = nullptr;
    MissionManager* missions = nullptr;

  private:
    static std::string SceneText(const std::string& moreObjects) {
        // The @ marks are replaced by the names of the role sprites, so the scene and RoleSprite
        // agree on the pictures. An object marked "copies" yields numbered ones, such as Powerup1
        // to Powerup4. The nine mission rows serve three screens: the mission menu starts at Row1,
        // the pause menu at Row4 and the finish menu at Row7. UI/Main, the shop and the pause menu
        // start switched off, while the finish menu starts on.
        return SceneOf({Filled(R"(
  {"name": "Run", "components": [{"type": "LevelManager", "playerManager": "Sub",
     "guiManager": "UI", "missionManager": "Missions", "powerupManager": "Powerups"}]},
  {"name": "Powerups", "components": [{"type": "PowerupManager", "guiManager": "UI",
     "playerManager": "Sub"}]},
  {"name": "Sub", "components": [{"type": "PlayerManager", "levelManager": "Run",
     "guiManager": "UI", "fan": "Sub/Fan", "helicopterfan": "Sub/Rotor", "shield": "Sub/Shield"}],
   "children": [{"name": "Fan"}, {"name": "Rotor"}, {"name": "Shield", "scale": [0, 0]}]},
  {"name": "Sound", "components": [{"type": "AudioManager"}]},
  {"name": "Missions", "components": [{"type": "MissionManager", "guiManager": "UI",
     "levelManager": "Run", "powerupManager": "Powerups",
     "missions": ["Missions/Shield", "Missions/Coins", "Missions/Far"]}],
   "children": [
     {"name": "Shield", "components": [{"type": "ShopMission", "description": "Buy a shield",
        "requiredPurchase": ["Shield"]}]},
     {"name": "Coins", "components": [{"type": "CoinMission",
        "description": "Collect 20 coins in a run", "requiredCoins": 20}]},
     {"name": "Far", "components": [{"type": "DistanceMission",
        "description": "Travel 1000 m in all", "requiredDistance": 1000,
        "missionType": "InMultipleRun"}]}]},
  {"name": "Hangar", "components": [{"type": "WorldText"}]},
  {"name": "UI", "components": [{"type": "GUIManager",
     "levelManager": "Run", "missionManager": "Missions", "playerManager": "Sub",
     "powerupManager": "Powerups", "hangarDistanceText": "Hangar",
     "distanceText": "UI/Main/Distance", "coinText": "UI/Main/Coins",
     "finishDistanceText": "UI/Finish/Distance", "finishCoinText": "UI/Finish/Coins",
     "mainUI": "UI/Main",
     "arrowSprites": [@0, @1], "audioSprites": [@0, @1],
     "ShopSkinButtonSprites": [@0, @1, @2],
     "overlayAnimator": "UI/Overlay", "topMenuAnimator": "UI/Top", "shopAnimator": "UI/Shop",
     "missionMenuAnimator": "UI/MissionMenu", "pauseMenuAnimator": "UI/Pause",
     "finishMenuAnimator": "UI/Finish",
     "powerupButtons": ["UI/Main/Powerup1", "UI/Main/Powerup2", "UI/Main/Powerup3",
                        "UI/Main/Powerup4"],
     "missionNotifications": ["UI/Note1", "UI/Note2", "UI/Note3"],
     "shareMenu": "UI/Share",
     "missionPanelElements": ["UI/Row1", "UI/Row2", "UI/Row3", "UI/Row4", "UI/Row5",
                              "UI/Row6", "UI/Row7", "UI/Row8", "UI/Row9"],
     "coinAmmount": "UI/Shop/Coins",
     "ShopOwnedItems": ["UI/Shop/Owned1", "UI/Shop/Owned2", "UI/Shop/Owned3", "UI/Shop/Owned4"],
     "shopSubmarineButtons": ["UI/Shop/Sub1", "UI/Shop/Sub2", "UI/Shop/Sub3"],
     "audioButtons": ["UI/Top/Sound", "UI/Pause/Sound"]}],
   "children": [
     {"name": "Main", "active": false, "children": [
        {"name": "Distance", "components": [{"type": "Text"}]},
        {"name": "Coins", "components": [{"type": "Text"}]},
        {"name": "Powerup#", "copies": 4,
         "components": [{"type": "Animator", "parameters": ["Visible"]}]}]},
     {"name": "Overlay", "components": [{"type": "Animator", "parameters": ["Visible"]}]},
     {"name": "Top", "components": [{"type": "Animator", "parameters": ["MoveDown", "Hide"]}],
      "children": [{"name": "Arrow", "components": [{"type": "Image"}]},
                   {"name": "Sound", "components": [{"type": "Image"}]}]},
     {"name": "Shop", "active": false,
      "components": [{"type": "Animator", "parameters": ["ShowPanel"]}],
      "children": [
        {"name": "Coins", "components": [{"type": "Text"}]},
        {"name": "Owned#", "copies": 4, "components": [{"type": "Text"}]},
        {"name": "Sub#", "copies": 3, "components": [{"type": "Image"}]},
        {"name": "Price", "components": [{"type": "Text"}]}]},
     {"name": "MissionMenu", "components": [{"type": "Animator", "parameters": ["ShowMissions"]}]},
     {"name": "Pause", "active": false,
      "components": [{"type": "Animator", "parameters": ["Visible"]}],
      "children": [{"name": "Sound", "components": [{"type": "Image"}]}]},
     {"name": "Finish", "components": [{"type": "Animator", "parameters": ["Visible"]}],
      "children": [{"name": "Distance", "components": [{"type": "Text"}]},
                   {"name": "Coins", "components": [{"type": "Text"}]}]},
     {"name": "Note#", "copies": 3,
      "components": [{"type": "Animator", "parameters": ["Pos1", "Pos2", "Pos3"]}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
     {"name": "Share"},
     {"name": "Row#", "copies": 9, "children": [
        {"name": "Mission Text", "components": [{"type": "Text"}]},
        {"name": "Status Text", "components": [{"type": "Text"}]}]}]})",
                               {{"@0", RoleSprite(0)->name},
                                {"@1", RoleSprite(1)->name},
                                {"@2", RoleSprite(2)->name}}),
                        moreObjects});
    }
};

}  // namespace korvana::testing
