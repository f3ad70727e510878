/*
 * Clicks a button found by its handler and, when none can be clicked, walks the scene's objects to
 * tell a bound but unusable button from a handler no button has.
 */
#include "app/Buttons.hpp"

#include "interface/GUIManager.hpp"
#include "platform/Ui.hpp"
#include "powerups/PowerupManager.hpp"

namespace korvana {

PressResult PressButton(Scene& scene, const std::string& handler, const std::string& path) {
    if (Button* b = Button::FindUsable(scene, handler, path)) {
        b->Click();
        return PressResult::Pressed;
    }
    // `path` plays no part in this search: a handler bound anywhere gives NoneActive.
    for (const auto& o : scene.Objects()) {
        auto* button = o->GetComponent<Button>();
        if (button && button->BoundTo(handler))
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
