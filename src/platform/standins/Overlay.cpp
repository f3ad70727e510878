#include "platform/standins/Overlay.hpp"

#include "platform/standins/PanelClock.hpp"

namespace korvana {

using namespace overlay_colours;

namespace {

constexpr float kFrameWidth = 4;
// The game's own panel and button pictures, when its art has them; flat colours otherwise.
constexpr const char* kPanelSprite = "ui_panel";
constexpr const char* kButtonSprite = "ui_button";
constexpr Color kCaptionOutline{0.02f, 0.12f, 0.18f, 0.75f};
constexpr float kNoteMargin = 300;

}  // namespace

void Overlay::Attach(Scene& scene) {
    scene_ = &scene;
    canvas_ = &scene.CreateObject("StandIns");
    auto& canvas = canvas_->AddComponent<Canvas>();
    canvas.referenceResolution = kReferenceResolution;
    // As the game's own canvas: a 4:3 screen gets a taller canvas, not a narrower one, so
    // every panel fits across it.
    canvas.minimumWidth = kReferenceResolution.x;

    // High on the screen, just under the home title, above the mission menu, as wide as the
    // screen leaves it between margins that keep it clear of the menu column on the right (its
    // buttons and labels); tall enough for two lines.
    note_ = &AddElement(*canvas_, "Note", {0, 1}, {1, 1}, {0, -186}, {-2 * kNoteMargin, 54});
    note_->SetActive(false);
    if (const Sprite* look = scene.Assets().FindSprite(kPanelSprite))
        AddImage(*note_, {1, 1, 1, 1}, false).sprite = look;
    else
        AddImage(*note_, {kPanel.r, kPanel.g, kPanel.b, 0.92f}, false);
    GameObject& line = AddElement(*note_, "Text", {0, 0}, {1, 1}, {0, 0}, {-24, 0});
    noteText_ = &line.AddComponent<Text>();
    noteText_->style.fontSize = 22;
    noteText_->style.color = kText;
    GameObject* note = note_;
    ClockOf(*note_).tick = [note](double shownFor) {
        if (shownFor >= kNoteSeconds)
            note->SetActive(false);
    };
}

bool Overlay::CanShow(std::string_view what) const {
    if (canvas_)
        return true;
    log_.Write("stand-ins: " + std::string(what) + " asked for before the game was loaded");
    return false;
}

GameObject& Overlay::AddElement(GameObject& parent, const std::string& name, Vec2 anchorMin,
                                Vec2 anchorMax, Vec2 centre, Vec2 size) {
    GameObject& element = scene_->CreateObject(name, &parent);
    auto& rect = element.AddComponent<UiRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.size = size;
    element.transform().localPosition = {centre.x, centre.y, 0};
    return element;
}

Image& Overlay::AddImage(GameObject& element, Color colour, bool takesPointer) {
    auto& image = element.AddComponent<Image>();
    image.color = colour;
    image.raycastTarget = takesPointer;
    return image;
}

GameObject& Overlay::AddModalPanel(const std::string& name, Vec2 size) {
    GameObject& shade = AddElement(*canvas_, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade.SetActive(false);
    AddImage(shade, kShade, true);
    shades_.push_back(&shade);
    GameObject& frame = AddElement(shade, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    GameObject& panel =
        AddElement(frame, "Inside", {0, 0}, {1, 1}, {0, 0}, {-2 * kFrameWidth, -2 * kFrameWidth});
    if (const Sprite* look = scene_->Assets().FindSprite(kPanelSprite)) {
        // The picture has its own rim: it fills the frame, and the inside only places.
        AddImage(frame, {1, 1, 1, 1}, false).sprite = look;
    } else {
        AddImage(frame, kFrame, false);
        AddImage(panel, kPanel, false);
    }
    return panel;
}

// A panel is shown and hidden through its shade, two levels up.
void Overlay::Show(GameObject& panel) {
    panel.Parent()->Parent()->SetActive(true);
}

void Overlay::Hide(GameObject& panel) {
    panel.Parent()->Parent()->SetActive(false);
}

bool Overlay::Showing(const GameObject& panel) const {
    return panel.ActiveInHierarchy();
}

bool Overlay::ModalOpen() const {
    for (const GameObject* shade : shades_) {
        if (shade->ActiveSelf())
            return true;
    }
    return false;
}

PanelClock& Overlay::ClockOf(GameObject& panel) {
    if (auto* clock = panel.GetComponent<PanelClock>())
        return *clock;
    return panel.AddComponent<PanelClock>();
}

Text& Overlay::AddLabel(GameObject& panel, const std::string& name, Vec2 centre, Vec2 size,
                        float fontSize, Color colour) {
    GameObject& element = AddElement(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    auto& text = element.AddComponent<Text>();
    text.style.fontSize = fontSize;
    text.style.color = colour;
    return text;
}

Button& Overlay::AddButton(GameObject& panel, const std::string& name, const std::string& label,
                           Vec2 centre, Vec2 size, std::function<void()> onClick) {
    GameObject& element = AddElement(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    const Sprite* look = scene_->Assets().FindSprite(kButtonSprite);
    AddImage(element, look ? Color{1, 1, 1, 1} : kButton, true).sprite = look;
    auto& button = element.AddComponent<Button>();
    ButtonBinding binding;
    binding.handler = "StandIns." + name;
    binding.call = std::move(onClick);
    button.onClick.push_back(std::move(binding));
    GameObject& caption = AddElement(element, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& text = caption.AddComponent<Text>();
    text.text = label;
    text.style.fontSize = 30;
    text.style.color = look ? kText : kButtonText;
    text.style.outline = look ? kCaptionOutline : Color{0, 0, 0, 0};
    return button;
}

void Overlay::ShowNote(const std::string& text) {
    if (!CanShow("note \"" + text + "\""))
        return;
    noteText_->text = text;
    // Showing again starts the note's time afresh.
    note_->SetActive(false);
    note_->SetActive(true);
}

}  // namespace korvana
