/*
 * Turns hold, pause and focus-loss requests into pointer events on the scene's own interface
 * elements. The input area is looked up once, at construction, so the scene must be loaded by
 * then. An open panel blocks new holds and pause presses.
 */
#include "platform/SceneShortcuts.hpp"

#include "platform/Ui.hpp"

namespace korvana {

SceneShortcuts::SceneShortcuts(Scene& scene, ShortcutTargets targets,
                               std::function<bool()> panelOpen, std::function<bool()> mayPause)
    : scene_(scene),
      targets_(std::move(targets)),
      panelOpen_(std::move(panelOpen)),
      mayPause_(std::move(mayPause)),
      inputArea_(FindInputArea()) {}

GameObject* SceneShortcuts::FindInputArea() const {
    for (const auto& object : scene_.Objects()) {
        if (!object->GetComponent<Image>())
            continue;
        for (const auto& c : object->Components()) {
            if (c->TypeName() == targets_.inputAreaScript)
                return object.get();
        }
    }
    return nullptr;
}

Button* SceneShortcuts::FindPauseButton() const {
    return Button::FindUsable(scene_, targets_.pauseHandler);
}

void SceneShortcuts::HoldInputArea(bool held) {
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
    if (Button* pause = FindPauseButton())
        scene_.GetInput().Click(*pause);
}

void SceneShortcuts::FocusLost() {
    if (pausedForFocus_ || !mayPause_ || !mayPause_())
        return;
    // Set only once pausing is allowed, so a refused call can be tried again.
    pausedForFocus_ = true;
    PressPause();
}

}  // namespace korvana
