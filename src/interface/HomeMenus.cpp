// The home screen between runs: the interface's start-up, the top menu and its arrow, the
// mission menu, the sound buttons and the play area.
#include <string>

#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "interface/ScreenParts.hpp"
#include "presentation/AudioManager.hpp"

namespace korvana {
namespace {

constexpr int kHomeMissionRows = 0;
enum ArrowSprite : size_t { kCollapsed = 0, kExpanded = 1 };
enum AudioSprite : size_t { kSoundOn = 0, kSoundOff = 1 };

}  // namespace

// Runs after the run controller has loaded the profile and the sound controller has taken
// its switch from it (SetupOrder), since both are read here.
void GUIManager::Awake() {
    UpdateAudioButtons();
    SetLabel(hangarDistanceText, std::to_string(Profile(scene()).bestDistance) + " M");
    SetMenuActive(finishMenuAnimator, false);
    ServiceSetUp();
}

void GUIManager::ChangeTopMenuState(Image* arrowImage) {
    if (Parameter(topMenuAnimator, "MoveDown")) {
        // With the mission menu open, the first press only closes that.
        if (Parameter(missionMenuAnimator, "ShowMissions")) {
            SetParameter(missionMenuAnimator, "ShowMissions", false);
            return;
        }
        SetParameter(overlayAnimator, "Visible", false);
        SetParameter(topMenuAnimator, "MoveDown", false);
        ShowSprite(arrowImage, arrowSprites, kCollapsed);
        return;
    }
    ShowSprite(arrowImage, arrowSprites, kExpanded);
    SetParameter(topMenuAnimator, "MoveDown", true);
    SetParameter(overlayAnimator, "Visible", true);
}

void GUIManager::ToggleMissionMenu() {
    SetParameter(missionMenuAnimator, "ShowMissions",
                 !Parameter(missionMenuAnimator, "ShowMissions"));
    FillMissionPanel(kHomeMissionRows);
}

void GUIManager::ChangeAudioState() {
    if (AudioManager* audio = AudioManager::Instance(scene()))
        audio->ChangeAudioState();
    UpdateAudioButtons();
}

// A scene without a sound controller has no sound, and its buttons say so.
void GUIManager::UpdateAudioButtons() {
    const AudioManager* audio = AudioManager::Instance(scene());
    const size_t sprite = audio && audio->audioEnabled ? kSoundOn : kSoundOff;
    for (Image* button : audioButtons)
        ShowSprite(button, audioSprites, sprite);
}

void GUIManager::PlayTrigger(Image* arrowImage) {
    SetObjectActive(shareMenu, false);
    if (inPlayMode)
        return;
    inPlayMode = true;
    SetObjectActive(mainUI, true);
    ShowSprite(arrowImage, arrowSprites, kCollapsed);
    SetParameter(topMenuAnimator, "Hide", true);
    SetParameter(missionMenuAnimator, "ShowMissions", false);
    SetParameter(overlayAnimator, "Visible", false);
    if (levelManager)
        levelManager->StartLevel();
    ShowAvailablePowerups();
    DisableMenuLater(topMenuAnimator, 1);
}

}  // namespace korvana
