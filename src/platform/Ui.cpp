/*
 * Works out where interface elements lie on the canvas, and finds and presses buttons. Each
 * element's rectangle, scale and alpha derive from its parent's placement, so PlaceUiElement
 * climbs to the nearest canvas and computes on the way back, while a walk down the hierarchy can
 * call PlaceUiCanvas and PlaceUiChild level by level. Buttons are looked up by the handler names
 * in their bindings.
 */
#include "platform/Ui.hpp"

#include <algorithm>
#include <type_traits>

#include "platform/Animator.hpp"
#include "platform/Scene.hpp"

namespace korvana {

float Canvas::ScreenScale() const {
    const ScreenInfo& s = scene().screen;
    if (s.height <= 0)
        return 1.0f;
    // With a 1280x720 reference on a 1024x768 screen, k is 720/768 = 0.9375 and the canvas 960
    // wide; a minimumWidth of 1280 raises k to 1.25, which makes it 1280x960.
    float k = referenceResolution.y / static_cast<float>(s.height);
    if (s.width > 0)
        k = std::max(k, minimumWidth / static_cast<float>(s.width));
    return k;
}

Rect Canvas::CanvasRect() const {
    const ScreenInfo& s = scene().screen;
    float k = ScreenScale();
    return {0, 0, s.width * k, s.height > 0 ? s.height * k : referenceResolution.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float k = ScreenScale();
    // Screen y counts down from the top and canvas y up from the bottom, hence the flip.
    return {p.x * k, CanvasRect().h - p.y * k};
}

UiParts::UiParts(const GameObject& element) {
    // The first of each kind, as GetComponent finds it.
    auto take = [](const Component& c, const void* key, auto*& part) {
        using Part = std::remove_const_t<std::remove_reference_t<decltype(*part)>>;
        // The address of a type's kTypeName serves as its key, so a match is what makes the cast
        // below valid.
        if (key == &Part::kTypeName && !part)
            part = static_cast<const Part*>(&c);
    };
    for (const auto& c : element.Components()) {
        const void* key = c->TypeKey();
        take(*c, key, canvas);
        take(*c, key, rect);
        take(*c, key, animator);
        take(*c, key, image);
        take(*c, key, text);
        take(*c, key, button);
    }
}

UiPlacement PlaceUiChild(const GameObject& go, const UiParts& parts, const UiPlacement& parent) {
    const Transform& t = go.transform();
    const UiRect* r = parts.rect;
    UiPlacement out;
    out.canvas = parent.canvas;
    out.scale = {parent.scale.x * t.localScale.x, parent.scale.y * t.localScale.y};
    out.alpha = parent.alpha;
    if (parts.animator)
        out.alpha *= parts.animator->GroupAlpha();
    const Rect& p = parent.rect;
    // An element without a rectangle of its own is a plain group: it spans its parent.
    Vec2 amin = r ? r->anchorMin : Vec2{0, 0};
    Vec2 amax = r ? r->anchorMax : Vec2{1, 1};
    Vec2 size = r ? r->size : Vec2{0, 0};
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec2 lo{p.x + amin.x * p.w, p.y + amin.y * p.h};
    Vec2 hi{p.x + amax.x * p.w, p.y + amax.y * p.h};
    // The element's own scale applies to size but not to the span between its anchors. Anchored at
    // the middle of a 1280-wide parent, a size of 100 at scale 2 gives w = 200 and, with a centred
    // pivot, x = 640 - 100 = 540.
    float w = (hi.x - lo.x) + size.x * out.scale.x;
    float h = (hi.y - lo.y) + size.y * out.scale.y;
    Vec2 ref{Lerp(lo.x, hi.x, pivot.x) + t.localPosition.x * parent.scale.x,
             Lerp(lo.y, hi.y, pivot.y) + t.localPosition.y * parent.scale.y};
    out.rect = {ref.x - pivot.x * w, ref.y - pivot.y * h, w, h};
    return out;
}

UiPlacement PlaceUiCanvas(const Canvas& canvas) {
    return {canvas.CanvasRect(), {1, 1}, 1, &canvas};
}

bool PlaceUiElement(const GameObject& element, UiPlacement& out) {
    UiParts parts(element);
    if (parts.canvas) {
        out = PlaceUiCanvas(*parts.canvas);
        return true;
    }
    // The climb reached a root without meeting a canvas: there is no placement, and `out` is left
    // untouched.
    if (!element.Parent())
        return false;
    UiPlacement parent;
    if (!PlaceUiElement(*element.Parent(), parent))
        return false;
    out = PlaceUiChild(element, parts, parent);
    return true;
}

void Button::Click() {
    if (!interactable)
        return;
    if (InputObserver* observer = scene().Observer())
        observer->ButtonClicked(*this);
    for (auto& b : onClick) {
        // A binding may have no call set, and invoking an empty std::function would throw.
        if (b.call)
            b.call();
    }
}

bool Button::BoundTo(std::string_view handler) const {
    for (const ButtonBinding& binding : onClick) {
        if (binding.handler == handler)
            return true;
    }
    return false;
}

bool Button::Usable() const {
    return gameObject().ActiveInHierarchy() && interactable && enabled;
}

Button* Button::FindUsable(const Scene& scene, std::string_view handler, std::string_view path) {
    for (const auto& object : scene.Objects()) {
        auto* button = object->GetComponent<Button>();
        if (!button || !button->BoundTo(handler))
            continue;
        // A path narrows the search rather than replacing it: the button there must still be bound
        // to the handler.
        if (!path.empty() && object->Path() != path)
            continue;
        if (button->Usable())
            return button;
    }
    return nullptr;
}

void Button::DeclareFields(FieldVisitor& f) {
    f("interactable", interactable);
    f("onClick", onClick);
}

}  // namespace korvana
