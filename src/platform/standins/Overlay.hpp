// The stand-ins' own interface, drawn over the game with the engine's interface elements, in
// the game's own panel and button pictures where its art has them: a canvas made at run time
// as the last root of the scene, so it is drawn last and hit first.
// A modal panel sits on a shade over the whole screen that takes every pointer, so the game
// behind it gets none while it is up. Everything is made once, when the overlay is attached
// to the scene after it is loaded, and after that only shown and hidden.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace korvana {

class PanelClock;

namespace overlay_colours {
constexpr Color kShade{0, 0.02f, 0.05f, 0.6f};
constexpr Color kFrame{0.25f, 0.78f, 0.82f, 1};
constexpr Color kPanel{0.04f, 0.15f, 0.27f, 1};
constexpr Color kTitle{1, 0.86f, 0.45f, 1};
constexpr Color kText{0.88f, 0.96f, 1, 1};
constexpr Color kButton{0.98f, 0.55f, 0.3f, 1};
constexpr Color kButtonText{0.1f, 0.05f, 0.02f, 1};
}  // namespace overlay_colours

class Overlay {
  public:
    static constexpr Vec2 kReferenceResolution{1280, 720};
    // A button's height: 44 CSS pixels or more on a phone held sideways (360 px tall).
    static constexpr float kButtonHeight = 92;
    static constexpr double kNoteSeconds = 4;

    explicit Overlay(Log& log) : log_(log) {}
    void Attach(Scene& scene);
    Scene& GetScene() const { return *scene_; }
    Log& GetLog() const { return log_; }
    // False, with a log line naming `what`, while the overlay has no scene to show it in.
    bool CanShow(std::string_view what) const;

    // A framed panel centred on the screen over a shade, hidden until Show.
    GameObject& AddModalPanel(const std::string& name, Vec2 size);
    void Show(GameObject& panel);
    void Hide(GameObject& panel);
    bool Showing(const GameObject& panel) const;
    bool ModalOpen() const;
    // The clock that runs while the panel is shown.
    PanelClock& ClockOf(GameObject& panel);

    // Pieces of a panel, placed by their centre relative to the panel's centre.
    Text& AddLabel(GameObject& panel, const std::string& name, Vec2 centre, Vec2 size,
                   float fontSize, Color colour = overlay_colours::kText);
    Button& AddButton(GameObject& panel, const std::string& name, const std::string& label,
                      Vec2 centre, Vec2 size, std::function<void()> onClick);

    // A short note high on the screen that takes no pointers and goes by itself.
    void ShowNote(const std::string& text);
    const GameObject* Note() const { return note_; }

  private:
    GameObject& AddElement(GameObject& parent, const std::string& name, Vec2 anchorMin,
                           Vec2 anchorMax, Vec2 centre, Vec2 size);
    Image& AddImage(GameObject& element, Color colour, bool takesPointer);

    Log& log_;
    Scene* scene_ = nullptr;
    GameObject* canvas_ = nullptr;
    std::vector<GameObject*> shades_;
    GameObject* note_ = nullptr;
    Text* noteText_ = nullptr;
};

}  // namespace korvana
