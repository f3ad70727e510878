// The keyboard and window shortcuts, in the game's terms: the space bar holds the input area,
// Escape presses the pause button, losing focus pauses a run once; nothing while a panel is up.
#include <gtest/gtest.h>

#include <optional>

#include "platform/EngineFixture.hpp"
#include "platform/SceneShortcuts.hpp"

namespace korvana::testing {
namespace {

// Drives the shortcuts against a small loaded scene and counts what arrives at its objects. The
// two names here tie the parts together: the first is the type name of the script that marks the
// input area, the second the handler name that marks a pause button. The shortcuts ask two
// callbacks about an open panel and a run in play, and these read the fixture's flags at the time
// of the call, so a test changes the situation by setting a flag. A frame has to run between a
// shortcut and the check of its counter.
const ShortcutTargets kTargets{"InputManager", "GUIManager.PauseButton"};

// Stands in for the game's script that marks the input area.
class InputAreaScript : public ComponentOf<InputAreaScript> {
  public:
    // Must stay equal to the first name in kTargets, or the input area is not found.
    static constexpr const char* kTypeName = "InputManager";
    int downs = 0, ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

class SceneShortcutsTest : public ::testing::Test, public EngineFixture {
  protected:
    SceneShortcutsTest() {
        registry.Register<InputAreaScript>();
        // The order matters: Marker carries the script without an Image and HiddenPause is
        // inactive, and both stand before the objects that should be found. Other is a button
        // without a pause binding.
        Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Marker", "components": [{"type": "InputManager"}]},
            {"name": "TouchArea", "components": [{"type": "Image"}, {"type": "InputManager"}]},
            {"name": "HiddenPause", "active": false, "components": [{"type": "Button"}]},
            {"name": "Pause", "components": [{"type": "Button"}]},
            {"name": "Other", "components": [{"type": "Button"}]}]}]})");
        area = Object("UI/TouchArea").GetComponent<InputAreaScript>();
        BindPause("UI/HiddenPause", hiddenPauses);
        BindPause("UI/Pause", pauses);
        // Built last, once the scene is loaded; the optional makes that late construction
        // possible.
        shortcuts.emplace(
            scene, kTargets, [this] { return panelOpen; }, [this] { return runInPlay; });
    }
    // The handler name makes the button a pause button for the shortcuts, and the callback only
    // counts. The counter is held by reference, so it must be a member, not a local.
    void BindPause(const std::string& path, int& count) {
        ButtonBinding binding;
        binding.handler = kTargets.pauseHandler;
        binding.call = [&count] { ++count; };
        Object(path).GetComponent<Button>()->onClick.push_back(binding);
    }

    InputAreaScript* area = nullptr;
    int pauses = 0, hiddenPauses = 0;
    bool panelOpen = false;
    bool runInPlay = true;
    std::optional<SceneShortcuts> shortcuts;
};

TEST_F(SceneShortcutsTest, TheInputAreaIsTheFirstImageCarryingTheScript) {
    EXPECT_EQ(shortcuts->FindInputArea(), &Object("UI/TouchArea"));
    EXPECT_EQ(shortcuts->FindPauseButton(), Object("UI/Pause").GetComponent<Button>());
}

TEST_F(SceneShortcutsTest, TheSpaceBarHoldsTheInputAreaLikeAFinger) {
    shortcuts->HoldInputArea(true);
    shortcuts->HoldInputArea(true);  // the key repeating
    Frame();
    EXPECT_EQ(area->downs, 1);
    shortcuts->HoldInputArea(false);
    Frame();
    EXPECT_EQ(area->ups, 1);
}

TEST_F(SceneShortcutsTest, APanelStopsANewHoldButNotTheEndOfOne) {
    shortcuts->HoldInputArea(true);
    panelOpen = true;
    shortcuts->HoldInputArea(false);
    // The release went through although the panel was open; this new press is dropped, so both
    // counts stay at 1.
    shortcuts->HoldInputArea(true);
    Frame();
    EXPECT_EQ(area->downs, 1);
    EXPECT_EQ(area->ups, 1);
}

TEST_F(SceneShortcutsTest, EscapePressesTheVisiblePauseButton) {
    shortcuts->PressPause();
    Frame();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(hiddenPauses, 0);
    panelOpen = true;
    shortcuts->PressPause();
    Frame();
    EXPECT_EQ(pauses, 1);
    panelOpen = false;
    // Visible but not interactable: the count stays at 1 with no panel in the way.
    Object("UI/Pause").GetComponent<Button>()->interactable = false;
    shortcuts->PressPause();
    Frame();
    EXPECT_EQ(pauses, 1);
}

TEST_F(SceneShortcutsTest, LosingFocusPausesARunOnceUntilFocusReturns) {
    runInPlay = false;
    // A loss of focus outside a run must not use up the one pause, or the next loss during a run
    // would do nothing.
    shortcuts->FocusLost();
    Frame();
    EXPECT_EQ(pauses, 0);
    runInPlay = true;
    shortcuts->FocusLost();
    shortcuts->FocusLost();  // minimised as well as unfocused
    Frame();
    EXPECT_EQ(pauses, 1);
    shortcuts->FocusGained();
    shortcuts->FocusLost();
    Frame();
    EXPECT_EQ(pauses, 2);
}

}  // namespace
}  // namespace korvana::testing
