#include "app/web/WebGame.hpp"

#include "app/Buttons.hpp"
#include "app/web/ShippedScene.hpp"
#include "app/web/StateReport.hpp"
#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "platform/LeaderboardClient.hpp"

namespace korvana {

namespace {

constexpr const char* kSceneName = "scene/korvana.json";
constexpr const char* kHomeHandler = "GUIManager.QuitToMain";
constexpr const char* kTopMenuHandler = "GUIManager.ChangeTopMenuState";

}  // namespace

WebGame::WebGame(const WindowDevices& devices, Log& log, uint32_t seed)
    : log_(log),
      store_(log),
      seed_(seed),
      leaderboard_(devices.leaderboard),
      game_(SceneEnvironment{GameAssets(), log, devices.audio, devices.services, profile_, seed},
            devices.screen) {}

bool WebGame::Load() {
    try {
        game_.LoadDocument(ParseSceneText(ShippedSceneText(), kSceneName), kSceneName);
        // Every run is recorded as it is played.
        recorder_.emplace(GetScene(), std::string(ShippedSceneBuildId()), seed_, profile_);
        // Every run is recorded as it is played; the finished one's replay is kept for the
        // page and, with a leaderboard server, goes there as the proof of its distance.
        recorder_->onRunEnded = [this] {
            lastReplay_ = ReplayToJson(recorder_->Current()).dump();
            if (leaderboard_)
                leaderboard_->SubmitRun(lastReplay_);
        };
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
