#include "app/web/StateReport.hpp"

#include <cmath>

#include "interface/GUIManager.hpp"
#include "platform/Animator.hpp"
#include "platform/Input.hpp"
#include "platform/Ui.hpp"
#include "platform/gl/TextQuads.hpp"
#include "powerups/PowerupManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {

namespace {

bool Parameter(const Animator* animator, const char* name) {
    return animator && animator->gameObject().ActiveInHierarchy() && animator->GetBool(name);
}

// From canvas units (bottom left origin) to screen pixels (top left origin): left, top, width,
// height.
Rect OnScreen(const Canvas& canvas, const Rect& r) {
    float perPixel = canvas.ScreenScale();
    return {r.x / perPixel, (canvas.CanvasRect().h - r.y - r.h) / perPixel, r.w / perPixel,
            r.h / perPixel};
}

// An interface element's rectangle in screen pixels.
bool ScreenRect(const GameObject& element, Rect& out) {
    UiPlacement placed;
    if (!PlaceUiElement(element, placed) || !placed.canvas)
        return false;
    out = OnScreen(*placed.canvas, placed.rect);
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

// What a player sees of the interface: its opaque pictures and its texts' lines, in the order
// the draw list walks them (a later one covers an earlier one), from the last shade on (a
// picture across the whole screen that takes every tap: what lies under it is out of play until
// it lifts). Each is [path, left, top, width, height] in screen pixels; a text's has a sixth
// entry: the path of its nearest ancestor picture that holds the text's box, or "" when none
// does (then the screen).
struct Picture {
    const GameObject* element;
    Rect rect;
    const Picture* under;
};
constexpr float kUnseenAlpha = 0.05f;
// A picture at least this opaque hides what it is drawn over.
constexpr float kOpaqueAlpha = 0.5f;

bool Holds(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

Json Seen(const GameObject& element, const Canvas& canvas, const Rect& r) {
    Rect shown = OnScreen(canvas, r);
    return {element.Path(), shown.x, shown.y, shown.w, shown.h};
}

void SeeInterface(const GameObject& element, const UiPlacement& parent, const Picture* on,
                  Json& seen) {
    static const Font font(TheBakedFont());
    const UiParts parts(element);
    const UiPlacement placed =
        parts.canvas ? PlaceUiCanvas(*parts.canvas) : PlaceUiChild(element, parts, parent);
    if (placed.alpha <= kUnseenAlpha)
        return;
    const Canvas& canvas = *placed.canvas;
    const Picture own{&element, placed.rect, on};
    if (const Image* image = parts.image;
        image && image->enabled && image->color.a * placed.alpha >= kOpaqueAlpha) {
        if (image->raycastTarget && Holds(placed.rect, canvas.CanvasRect()))
            seen = Json::array();
        seen.push_back(Seen(element, canvas, placed.rect));
        on = &own;
    }
    if (const Text* text = parts.text; text && text->enabled && !text->text.empty()) {
        TextRun run;
        run.text = text->text;
        run.size = text->style.fontSize * std::abs(placed.scale.y);
        run.align = text->style.align;
        run.box = placed.rect;
        Json lines = Seen(element, canvas, TextExtent(font, run));
        const Picture* picture = on;
        while (picture && !Holds(picture->rect, placed.rect))
            picture = picture->under;
        lines.push_back(picture ? picture->element->Path() : std::string());
        seen.push_back(std::move(lines));
    }
    for (const GameObject* child : element.Children()) {
        if (child->ActiveSelf())
            SeeInterface(*child, placed, on, seen);
    }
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
    Json seen = Json::array();
    for (const GameObject* root : scene.Roots()) {
        if (const Canvas* canvas = root->GetComponent<Canvas>(); canvas && root->ActiveSelf())
            SeeInterface(*root, PlaceUiCanvas(*canvas), nullptr, seen);
    }
    state["seen"] = std::move(seen);
    const GameObject* notice = scene.Find("UI/ProgressNotice/Banner");
    state["progressNotice"] = notice && notice->ActiveInHierarchy();
    if (submarine)
        state["submarineY"] = submarine->gameObject().transform().Position().y;
    return state;
}

}  // namespace korvana
