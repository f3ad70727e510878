#include "app/web/WebGame.hpp"

#include "app/Buttons.hpp"
#include "app/web/ShippedScene.hpp"
#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

namespace {

constexpr const char* kSceneName = "scene/korvana.json";
constexpr const char* kHomeHandler = "GUIManager.QuitToMain";

bool MenuShown(const Animator* menu) {
    return menu && menu->gameObject().ActiveInHierarchy() && menu->GetBool("Visible");
}

}  // namespace

WebGame::WebGame(const WindowDevices& devices, Log& log, uint32_t seed)
    : log_(log),
      store_(log),
      game_(SceneEnvironment{GameAssets(), log, devices.audio, devices.services, store_, seed},
            devices.screen) {}

bool WebGame::Load() {
    try {
        game_.LoadDocument(Json::parse(ShippedSceneText()), kSceneName);
        return true;
    } catch (const SceneError& e) {
        log_.Write(e.what());
    } catch (const Json::exception& e) {
        log_.Write(std::string(kSceneName) + ": " + e.what());
    }
    return false;
}

// The desktop window's rule: in the middle of a run, where the pause button would hold it.
bool WebGame::MayPauseOnFocusLoss() {
    const auto* gui = GetScene().FindComponent<GUIManager>();
    const auto* powerups = GetScene().FindComponent<PowerupManager>();
    return gui && powerups && gui->InPlayMode() && powerups->CanUsePowerup();
}

void WebGame::AnswerQuit() {
    // The quit button lives on the home screen; a run's own way home is taken when one is
    // showing, and otherwise the player simply stays home.
    if (PressButton(GetScene(), kHomeHandler) != PressResult::Pressed)
        log_.Write("web: a page cannot quit; staying on the home screen");
}

std::string WebGame::StateJson() {
    Scene& scene = GetScene();
    const auto* gui = scene.FindComponent<GUIManager>();
    const auto* submarine = scene.FindComponent<PlayerManager>();
    const auto* powerups = scene.FindComponent<PowerupManager>();
    SaveManager& profile = game_.Profile();
    Json state = {
        {"playMode", gui && gui->InPlayMode()},
        {"paused", powerups && powerups->paused},
        {"finishShown", gui && MenuShown(gui->finishMenuAnimator)},
        {"distance", gui ? gui->distanceTraveled : 0},
        {"coins", profile.coinAmmount},
        {"bestDistance", profile.bestDistance},
        {"screen", {scene.screen.width, scene.screen.height}},
    };
    if (submarine)
        state["submarineY"] = submarine->gameObject().transform().Position().y;
    return state.dump();
}

}  // namespace korvana
