// A bare engine scene with the stand-in services attached over a game canvas whose whole
// screen counts the pointers that reach the game. Screen 1280 x 720, so one canvas unit is one
// pixel. Screenshots come from a fake capture; the clipboard is a string.
#pragma once

#include <string>

#include "platform/EngineFixture.hpp"
#include "platform/gl/PngFile.hpp"
#include "platform/standins/PanelClock.hpp"
#include "platform/standins/StandInServices.hpp"

namespace korvana::testing {

class PointerCounter : public ComponentOf<PointerCounter> {
  public:
    static constexpr const char* kTypeName = "PointerCounter";
    int downs = 0;
    void OnPointerDown() override { ++downs; }
};

class FakeClipboard : public Clipboard {
  public:
    void SetText(const std::string& text) override { this->text = text; }
    std::string text;
};

class StandInFixture : public EngineFixture {
  public:
    // A folder no one can make, not even root.
    static constexpr const char* kNoDataFolder = "/proc/korvana-no-data";

    StandInFixture()
        : standIns(
              log, clipboard, [this](const std::string& path) { return Capture(path); },
              kNoDataFolder) {
        scene.screen = {1280, 720};
        registry.Register<PointerCounter>();
        Load(R"({"objects": [{"name": "Game", "components": [{"type": "Canvas"}], "children": [
            {"name": "TouchArea", "components": [
                {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                {"type": "Image", "raycastTarget": true}, {"type": "PointerCounter"}]}]}]})");
        standIns.Attach(scene);
        touches = Object("Game/TouchArea").GetComponent<PointerCounter>();
    }

    // What the fake capture writes: a small picture, one colour.
    bool Capture(const std::string& path) {
        ++captures;
        PixelImage picture(8, 4);
        for (size_t i = 0; i < picture.rgba.size(); i += 4) {
            picture.rgba[i] = 200;
            picture.rgba[i + 3] = 255;
        }
        return WritePng(path, picture);
    }

    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

    // A press and release at a canvas point, each in its own frame.
    void Tap(Vec2 canvasPoint) {
        Vec2 screen{canvasPoint.x, 720 - canvasPoint.y};
        scene.GetInput().PointerDown(0, screen);
        Frame();
        scene.GetInput().PointerUp(0, screen);
        Frame();
    }
    void TapOn(const std::string& path) {
        UiPlacement placed;
        ASSERT_TRUE(PlaceUiElement(Object(path), placed)) << path;
        Tap({placed.rect.x + placed.rect.w / 2, placed.rect.y + placed.rect.h / 2});
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    const std::string& TextOf(const std::string& path) {
        return Object(path).GetComponent<Text>()->text;
    }
    std::string NoteText() { return TextOf("StandIns/Note/Text"); }

    FakeClipboard clipboard;
    int captures = 0;
    StandInServices standIns;
    PointerCounter* touches = nullptr;
};

}  // namespace korvana::testing
