/*
 * Turns keys and focus changes into pointer events and clicks on scene objects, so the game
 * handles them as touches. The input area is looked up once, in the constructor, and must live as
 * long as this object. The pause button is searched for at each press, since whether it is active
 * and usable can change.
 */
#include "platform/native/SceneShortcuts.hpp"

#include "platform/Ui.hpp"

namespace korvana {

SceneShortcuts::SceneShortcuts(Scene& scene, std::function<bool()> panelOpen,
                               std::function<bool()> mayPause)
    : scene_(scene),
      panelOpen_(std::move(panelOpen)),
      mayPause_(std::move(mayPause)),
      inputArea_(FindInputArea(scene)) {}

GameObject* SceneShortcuts::FindInputArea(const Scene& scene) {
    for (const auto& object : scene.Objects()) {
        // Carrying the script is not enough: an object without an Image is passed over.
        if (!object->GetComponent<Image>())
            continue;
        for (const auto& c : object->Components()) {
            if (c->TypeName() == kInputAreaScript)
                return object.get();
        }
    }
    return nullptr;
}

Button* SceneShortcuts::FindPauseButton(const Scene& scene) {
    for (const auto& object : scene.Objects()) {
        Button* button = object->GetComponent<Button>();
        if (!button || !button->enabled || !button->interactable || !object->ActiveInHierarchy())
            continue;
        for (const ButtonBinding& binding : button->onClick) {
            if (binding.handler == kPauseHandler)
                return button;
        }
    }
    return nullptr;
}

void SceneShortcuts::HoldInputArea(bool held) {
    // Only changes get through, so a repeated key-down sends one PointerDownOn and a release
    // without a hold sends nothing.
    if (!inputArea_ || held == held_)
        return;
    // A hold begun over a panel never starts, but one begun before it always ends.
    if (held && panelOpen_ && panelOpen_())
        return;
    held_ = held;
    if (held)
        scene_.GetInput().PointerDownOn(*inputArea_);
    else
        scene_.GetInput().PointerUpOn(*inputArea_);
}

void SceneShortcuts::PressPause() {
    if (panelOpen_ && panelOpen_())
        return;
    if (Button* pause = FindPauseButton(scene_))
        scene_.GetInput().Click(*pause);
}

void SceneShortcuts::FocusLost() {
    if (pausedForFocus_ || !mayPause_ || !mayPause_())
        return;
    // Set only once a pause was possible, so a refused focus loss does not block the next one.
    pausedForFocus_ = true;
    PressPause();
}

}  // namespace korvana
