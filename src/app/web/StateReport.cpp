#include "app/web/StateReport.hpp"

#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "platform/Ui.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

namespace {

bool Parameter(const Animator* animator, const char* name) {
    return animator && animator->gameObject().ActiveInHierarchy() && animator->GetBool(name);
}

Json ButtonCentres(const Scene& scene) {
    Json centres = Json::object();
    for (const auto& object : scene.Objects()) {
        const Button* button = object->GetComponent<Button>();
        if (!button || !button->enabled || !button->interactable || !object->ActiveInHierarchy())
            continue;
        UiPlacement placed;
        if (!PlaceUiElement(*object, placed) || !placed.canvas)
            continue;
        // From canvas units (bottom left origin) back to screen pixels.
        float perPixel = placed.canvas->ScreenScale();
        float x = (placed.rect.x + placed.rect.w / 2) / perPixel;
        float y =
            (placed.canvas->referenceResolution.y - placed.rect.y - placed.rect.h / 2) / perPixel;
        for (const ButtonBinding& binding : button->onClick) {
            if (!centres.contains(binding.handler))
                centres[binding.handler] = {x, y};
        }
    }
    return centres;
}

}  // namespace

Json ReportState(Scene& scene, const SaveManager& profile) {
    const auto* gui = scene.FindComponent<GUIManager>();
    const auto* submarine = scene.FindComponent<PlayerManager>();
    const auto* powerups = scene.FindComponent<PowerupManager>();
    Json state = {
        {"playMode", gui && gui->InPlayMode()},
        {"paused", powerups && powerups->paused},
        {"finishShown", gui && Parameter(gui->finishMenuAnimator, "Visible")},
        {"topMenuDown", gui && Parameter(gui->topMenuAnimator, "MoveDown")},
        {"distance", gui ? gui->distanceTraveled : 0},
        {"coins", profile.coinAmmount},
        {"bestDistance", profile.bestDistance},
        {"screen", {scene.screen.width, scene.screen.height}},
        {"buttons", ButtonCentres(scene)},
    };
    if (submarine)
        state["submarineY"] = submarine->gameObject().transform().Position().y;
    return state;
}

}  // namespace korvana
