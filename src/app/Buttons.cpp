#include "app/Buttons.hpp"

#include "interface/GUIManager.hpp"
#include "platform/Ui.hpp"
#include "powerups/PowerupManager.hpp"

namespace korvana {

namespace {

bool Bound(const Button& button, const std::string& handler) {
    for (const auto& b : button.onClick) {
        if (b.handler == handler)
            return true;
    }
    return false;
}

}  // namespace

Button* FindButton(Scene& scene, const std::string& handler, const std::string& path) {
    for (const auto& o : scene.Objects()) {
        auto* button = o->GetComponent<Button>();
        if (!button || !Bound(*button, handler))
            continue;
        if (!path.empty() && o->Path() != path)
            continue;
        if (o->ActiveInHierarchy() && button->interactable && button->enabled)
            return button;
    }
    return nullptr;
}

PressResult PressButton(Scene& scene, const std::string& handler, const std::string& path) {
    if (Button* b = FindButton(scene, handler, path)) {
        b->Click();
        return PressResult::Pressed;
    }
    for (const auto& o : scene.Objects()) {
        auto* button = o->GetComponent<Button>();
        if (button && Bound(*button, handler))
            return PressResult::NoneActive;
    }
    return PressResult::NoneBound;
}

bool PauseWouldHoldARun(Scene& scene) {
    auto* gui = scene.FindComponent<GUIManager>();
    auto* powerups = scene.FindComponent<PowerupManager>();
    return gui && powerups && gui->InPlayMode() && powerups->CanUsePowerup();
}

}  // namespace korvana
