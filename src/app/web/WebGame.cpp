#include "app/web/WebGame.hpp"

#include "app/Buttons.hpp"
#include "app/web/ShippedScene.hpp"
#include "app/web/StateReport.hpp"
#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"

namespace korvana {

namespace {

constexpr const char* kSceneName = "scene/korvana.json";
constexpr const char* kHomeHandler = "GUIManager.QuitToMain";
constexpr const char* kTopMenuHandler = "GUIManager.ChangeTopMenuState";

}  // namespace

WebGame::WebGame(const WindowDevices& devices, Log& log, uint32_t seed)
    : log_(log),
      store_(log),
      game_(SceneEnvironment{GameAssets(), log, devices.audio, devices.services, store_, seed},
            devices.screen) {}

bool WebGame::Load() {
    try {
        game_.LoadDocument(ParseSceneText(ShippedSceneText(), kSceneName), kSceneName);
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
    return PauseWouldHoldARun(GetScene());
}

void WebGame::AnswerQuit() {
    log_.Write("web: a page cannot close itself; back to the home screen");
    Scene& scene = GetScene();
    // A run's menus have their own way home; on the home screen the top menu, where the quit
    // button is, folds away as its arrow would fold it.
    if (PressButton(scene, kHomeHandler) == PressResult::Pressed)
        return;
    const auto* gui = scene.FindComponent<GUIManager>();
    if (gui && gui->topMenuAnimator && gui->topMenuAnimator->GetBool("MoveDown"))
        PressButton(scene, kTopMenuHandler);
}

std::string WebGame::StateJson() {
    return ReportState(GetScene(), game_.Profile()).dump();
}

}  // namespace korvana
