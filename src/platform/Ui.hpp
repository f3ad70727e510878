// The screen-space interface. A Canvas at the root of the interface maps a reference
// resolution onto the screen, matching its height; every element below it has a UiRect
// placing it relative to its parent's rectangle (anchors, size, pivot; the transform's local
// position is the offset from the anchor and its scale scales the element and its children).
// An element without a UiRect is a plain group that spans its parent.
// Elements are drawn in hierarchy order, later on top; pointer events go to the topmost
// element that takes them (a button, or an element marked raycastTarget).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fields.hpp"

namespace korvana {

class Animator;

// A rectangle in canvas units, origin bottom left.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class Canvas final : public ComponentOf<Canvas> {
  public:
    static constexpr const char* kTypeName = "Canvas";
    Vec2 referenceResolution{1280, 720};
    // The canvas is as tall as the reference and as wide as the screen's shape makes it, but
    // never narrower than this: on a squarer screen (a 4:3 tablet) it grows taller instead,
    // so a layout made for this width fits whole and what is anchored to the top and the
    // bottom moves apart. 0: always as tall as the reference.
    float minimumWidth = 0;

    // Canvas units per screen pixel and the canvas rectangle for the current screen.
    float ScreenScale() const;
    Rect CanvasRect() const;
    Vec2 ScreenToCanvas(Vec2 screenPixels) const;

    void DeclareFields(FieldVisitor& f) override {
        f("referenceResolution", referenceResolution);
        f("minimumWidth", minimumWidth);
    }
};

class UiRect final : public ComponentOf<UiRect> {
  public:
    static constexpr const char* kTypeName = "UiRect";
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    void DeclareFields(FieldVisitor& f) override {
        f("anchorMin", anchorMin);
        f("anchorMax", anchorMax);
        f("size", size);
        f("pivot", pivot);
    }
};

// The laid-out rectangle of an interface element and the scale and transparency that its
// ancestors hand down. Computed by walking up to the canvas.
struct UiPlacement {
    Rect rect;
    Vec2 scale{1, 1};
    float alpha = 1;
    const Canvas* canvas = nullptr;
};
bool PlaceUiElement(const GameObject& element, UiPlacement& out);
struct UiParts;
// The same one level at a time, for a walk down the hierarchy: a canvas's own placement, and
// an element's given its parent's.
UiPlacement PlaceUiCanvas(const Canvas& canvas);
UiPlacement PlaceUiChild(const GameObject& element, const UiParts& parts,
                         const UiPlacement& parent);

class Image final : public ComponentOf<Image> {
  public:
    static constexpr const char* kTypeName = "Image";
    const Sprite* sprite = nullptr;
    Color color{};
    bool raycastTarget = false;
    bool preserveAspect = false;

    void DeclareFields(FieldVisitor& f) override {
        f("enabled", enabled);
        f("sprite", sprite);
        f("color", color);
        f("raycastTarget", raycastTarget);
        f("preserveAspect", preserveAspect);
    }
};

enum class TextAlign { Left, Center, Right };
template <>
struct EnumNames<TextAlign> {
    static constexpr std::array<const char*, 3> kNames{"Left", "Center", "Right"};
};

// Settings shared by interface and world text.
struct TextStyle {
    float fontSize = 32;
    Color color{};
    Color outline{0, 0, 0, 0};
    TextAlign align = TextAlign::Center;

    void DeclareFields(FieldVisitor& f) {
        f("fontSize", fontSize);
        f("color", color);
        f("outline", outline);
        f("align", align);
    }
};

class Text final : public ComponentOf<Text> {
  public:
    static constexpr const char* kTypeName = "Text";
    std::string text;
    TextStyle style;

    void DeclareFields(FieldVisitor& f) override {
        f("enabled", enabled);
        f("text", text);
        style.DeclareFields(f);
    }
};

// A text label placed in the game world (sizes in world units).
class WorldText final : public ComponentOf<WorldText> {
  public:
    static constexpr const char* kTypeName = "WorldText";
    std::string text;
    TextStyle style{0.5f};
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void DeclareFields(FieldVisitor& f) override {
        f("enabled", enabled);
        f("text", text);
        style.DeclareFields(f);
        f("sortingLayer", sortingLayer);
        f("sortingOrder", sortingOrder);
    }
};

// What a button calls: a handler of a script, bound when the scene is built.
struct ButtonBinding {
    std::string handler;  // "Type.Method"
    std::string target;   // path of the object carrying the script; empty: the first one
    Json arg;             // the handler's argument, if it takes one
    std::function<void()> call;

    void DeclareFields(FieldVisitor& f) {
        f("handler", handler);
        f("target", target);
        f("arg", arg);
    }
};

class Button final : public ComponentOf<Button> {
  public:
    static constexpr const char* kTypeName = "Button";
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Calls every bound handler in order.
    void Click();
    bool BoundTo(std::string_view handler) const;
    // A player could press it now: on an active object, enabled and interactable.
    bool Usable() const;
    // The first usable button bound to `handler` ("Type.Method"), or the one at `path`;
    // null when there is none.
    static Button* FindUsable(const Scene& scene, std::string_view handler,
                              std::string_view path = {});
    bool Pressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    void DeclareFields(FieldVisitor& f) override;

  private:
    bool pressed_ = false;
};

// The parts of an interface element that placing and drawing it read, found in one look over
// its components (the draw list asks this of every element each frame).
struct UiParts {
    explicit UiParts(const GameObject& element);
    const Canvas* canvas = nullptr;
    const UiRect* rect = nullptr;
    const Animator* animator = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
};

}  // namespace korvana
