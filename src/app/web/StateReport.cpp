#include "app/web/StateReport.hpp"

#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "platform/Input.hpp"
#include "platform/Ui.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

namespace {

bool Parameter(const Animator* animator, const char* name) {
    return animator && animator->gameObject().ActiveInHierarchy() && animator->GetBool(name);
}

// An interface element's rectangle in screen pixels, top left origin: left, top, width, height.
bool ScreenRect(const GameObject& element, Rect& out) {
    UiPlacement placed;
    if (!PlaceUiElement(element, placed) || !placed.canvas)
        return false;
    // From canvas units (bottom left origin) back to screen pixels.
    float perPixel = placed.canvas->ScreenScale();
    out = {placed.rect.x / perPixel,
           (placed.canvas->CanvasRect().h - placed.rect.y - placed.rect.h) / perPixel,
           placed.rect.w / perPixel, placed.rect.h / perPixel};
    return true;
}

struct ButtonPlaces {
    Json centres = Json::object();
    Json targets = Json::array();
};

// Every usable button a finger can reach (it has a size, and the press at its centre lands on
// it, not on a panel's shade or another element over it): its centre by handler (the first button
// bound to it), and its rectangle, for the tests that check what a finger can reach.
ButtonPlaces PlaceButtons(Scene& scene) {
    ButtonPlaces places;
    for (const auto& object : scene.Objects()) {
        const Button* button = object->GetComponent<Button>();
        if (!button || !button->enabled || !button->interactable || !object->ActiveInHierarchy())
            continue;
        Rect r;
        if (!ScreenRect(*object, r))
            continue;
        Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (r.w <= 0 || r.h <= 0 || Input::HitTest(scene, centre) != object.get())
            continue;
        Json handlers = Json::array();
        for (const ButtonBinding& binding : button->onClick) {
            handlers.push_back(binding.handler);
            if (!places.centres.contains(binding.handler))
                places.centres[binding.handler] = {centre.x, centre.y};
        }
        places.targets.push_back(
            {{"path", object->Path()}, {"handlers", handlers}, {"rect", {r.x, r.y, r.w, r.h}}});
    }
    return places;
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
    };
    ButtonPlaces buttons = PlaceButtons(scene);
    state["buttons"] = std::move(buttons.centres);
    state["targets"] = std::move(buttons.targets);
    const GameObject* notice = scene.Find("UI/ProgressNotice/Banner");
    state["progressNotice"] = notice && notice->ActiveInHierarchy();
    // The stand-ins' short note, where it is while it shows (it takes no pointer, but must
    // cover no button).
    const GameObject* note = scene.Find("StandIns/Note");
    if (Rect r; note && note->ActiveInHierarchy() && ScreenRect(*note, r))
        state["note"] = {r.x, r.y, r.w, r.h};
    if (submarine)
        state["submarineY"] = submarine->gameObject().transform().Position().y;
    return state;
}

}  // namespace korvana
