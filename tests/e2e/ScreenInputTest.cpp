// The shipped scene played with pointer events queued in screen pixels, as the window and the
// page queue them: they are handed out inside the next frame, before the frame updates, so
// whatever they start happens in that frame.
#include <gtest/gtest.h>

#include "app/Game.hpp"
#include "flow/InputManager.hpp"
#include "interface/GUIManager.hpp"
#include "presentation/AudioManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "support/TestGame.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {
namespace {

class ScreenInputTest : public ::testing::Test {
  protected:
    ScreenInputTest() { g.LoadFile(DefaultScenePath()); }

    // The centre of an interface element, in screen pixels from the top left.
    Vec2 ScreenCentre(const std::string& path) {
        UiPlacement placed;
        EXPECT_TRUE(PlaceUiElement(g.Object(path), placed) && placed.canvas) << path;
        if (!placed.canvas)
            return {};
        const float perPixel = placed.canvas->ScreenScale();
        return {
            (placed.rect.x + placed.rect.w / 2) / perPixel,
            (placed.canvas->referenceResolution.y - placed.rect.y - placed.rect.h / 2) / perPixel};
    }
    // A press in one frame; the release is queued for the next one, where the click happens.
    void PressAndQueueRelease(Vec2 screen) {
        g.GetScene().GetInput().PointerDown(0, screen);
        g.Frame();
        g.GetScene().GetInput().PointerUp(0, screen);
    }
    // The same with the frame that clicks.
    void TapAndFrame(Vec2 screen) {
        PressAndQueueRelease(screen);
        g.Frame();
    }
    Vec3 SubmarineAt() { return g.First<PlayerManager>()->gameObject().transform().Position(); }

    TestGame g;
};

TEST_F(ScreenInputTest, TheRunUpFromAClickOnThePlayAreaTakesThirtyFrames) {
    const Vec3 start = SubmarineAt();
    PressAndQueueRelease(ScreenCentre("UI/PlayTrigger"));
    // The click frame makes the first of the move's thirty steps of 1/60 s over 0.5 s.
    int frames = 0;
    float firstStepX = 0;
    while (SubmarineAt().x < start.x + 0.4f && frames < 60) {
        g.Frame();
        if (++frames == 1)
            firstStepX = SubmarineAt().x;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_NEAR(firstStepX - start.x, 0.4f / 30, 1e-4f);
    EXPECT_FLOAT_EQ(SubmarineAt().y, start.y + 0.2f);
}

TEST_F(ScreenInputTest, TheSlowDownStartedWhenTheWreckSettlesTakesOneStepInThatFrame) {
    PressAndQueueRelease(ScreenCentre("UI/PlayTrigger"));
    g.Frame();
    auto* input = g.First<InputManager>();
    input->OnPointerDown();
    auto* world = g.First<LevelGenerator>();
    for (int i = 0; i < 60 * 90 && !g.log.Contains("Crashed"); ++i)
        g.Frame();
    ASSERT_TRUE(g.log.Contains("Crashed"));
    // 2 s at 60 frames a second: the settle frame takes the factor 1/120 of the way to rest.
    EXPECT_FLOAT_EQ(world->speedMultiplier, world->lastSpeedMultiplier * 119 / 120);
}

// The shop open and the top menu folded back with the arrow (the menu and the dimming go, the
// shop stays): a tap on the shop's panel or beside it starts no run behind the shop. Once the
// shop is closed, a tap on the play area starts one.
TEST_F(ScreenInputTest, NoTapReachesThePlayAreaWhileTheShopIsShown) {
    auto* gui = g.First<GUIManager>();
    auto tap = [&](Vec2 screen) {
        PressAndQueueRelease(screen);
        g.Seconds(0.6);  // the click, then the menus' motions
    };
    tap(ScreenCentre("UI/TopMenu/Arrow"));
    tap(ScreenCentre("UI/TopMenu/Shop"));
    tap(ScreenCentre("UI/TopMenu/Arrow"));
    ASSERT_TRUE(g.Object("UI/Shop").ActiveInHierarchy());
    ASSERT_FALSE(gui->topMenuAnimator->GetBool("MoveDown"));
    for (Vec2 at : {ScreenCentre("UI/Shop/Title"), Vec2{20, 360}, Vec2{640, 710}}) {
        tap(at);
        EXPECT_FALSE(gui->InPlayMode()) << "a tap at " << at.x << ", " << at.y;
    }
    tap(ScreenCentre("UI/Shop/Close"));
    EXPECT_FALSE(g.Object("UI/Shop").ActiveInHierarchy());
    tap({20, 360});
    EXPECT_TRUE(gui->InPlayMode());
}

// The shade lifts as the top menu folds back up or as a run is left for the home screen: from
// the frame it starts to fade, a tap on the play area starts a run (it used to land on the
// fading shade for a fifth of a second and do nothing). While the menu is down the shade
// takes taps and no run starts; the menu's own buttons take taps while it slides.
TEST_F(ScreenInputTest, ATapOnThePlayAreaStartsARunAsTheTopMenuFolds) {
    auto* gui = g.First<GUIManager>();
    TapAndFrame(ScreenCentre("UI/TopMenu/Arrow"));
    g.Seconds(0.6);
    TapAndFrame(ScreenCentre("UI/PlayTrigger"));
    EXPECT_FALSE(gui->InPlayMode()) << "a tap on the shade with the top menu down";

    TapAndFrame(ScreenCentre("UI/TopMenu/Arrow"));
    ASSERT_FALSE(gui->topMenuAnimator->GetBool("MoveDown"));
    TapAndFrame(ScreenCentre("UI/PlayTrigger"));
    EXPECT_TRUE(gui->InPlayMode());
}

TEST_F(ScreenInputTest, ATapOnThePlayAreaStartsARunAsTheHomeScreenComesBack) {
    auto* gui = g.First<GUIManager>();
    TapAndFrame(ScreenCentre("UI/PlayTrigger"));
    g.Seconds(1.0);
    TapAndFrame(ScreenCentre("UI/MainUI/Pause"));
    g.Seconds(0.6);
    ASSERT_TRUE(gui->pauseMenuAnimator->GetBool("Visible"));
    TapAndFrame(ScreenCentre("UI/PauseMenu/Home"));
    ASSERT_FALSE(gui->InPlayMode());
    TapAndFrame(ScreenCentre("UI/PlayTrigger"));
    EXPECT_TRUE(gui->InPlayMode());
}

// As a run starts the top menu fades away: a tap where its arrow still shows reaches the run's
// pause button under it (the arrow used to take it and slide the menu down over the run).
TEST_F(ScreenInputTest, TheTopMenuFadingAwayAsARunStartsTakesNoTaps) {
    auto* gui = g.First<GUIManager>();
    const Vec2 arrow = ScreenCentre("UI/TopMenu/Arrow");
    TapAndFrame(ScreenCentre("UI/PlayTrigger"));
    ASSERT_TRUE(gui->InPlayMode());
    g.Frames(3);
    TapAndFrame(arrow);
    EXPECT_FALSE(gui->topMenuAnimator->GetBool("MoveDown"));
    EXPECT_TRUE(gui->pauseMenuAnimator->GetBool("Visible"));
}

TEST_F(ScreenInputTest, TheTopMenusButtonsTakeTapsWhileItSlides) {
    auto* gui = g.First<GUIManager>();
    Input& input = g.GetScene().GetInput();
    // Pressed and lifted within one frame, where the button is drawn in that frame.
    auto quickTap = [&](const std::string& path) {
        const Vec2 at = ScreenCentre(path);
        input.PointerDown(0, at);
        input.PointerUp(0, at);
        g.Frame();
    };
    const AudioManager* audio = AudioManager::Instance(g.GetScene());
    const bool soundAtFirst = audio->audioEnabled;
    quickTap("UI/TopMenu/Arrow");
    g.Frames(6);  // a third of the way down
    quickTap("UI/TopMenu/Sound");
    EXPECT_NE(audio->audioEnabled, soundAtFirst) << "sliding down";
    g.Seconds(0.6);
    quickTap("UI/TopMenu/Arrow");
    g.Frames(6);
    quickTap("UI/TopMenu/Sound");
    EXPECT_EQ(audio->audioEnabled, soundAtFirst) << "sliding up";
    EXPECT_FALSE(gui->InPlayMode());
}

// A touch the system takes away (a gesture, a call) is no tap: pressed on the play area it
// starts no run, and held during a run it lets the submarine dive as a lifted finger does.
TEST_F(ScreenInputTest, ATouchTakenAwayClicksNothingAndLetsGo) {
    auto* gui = g.First<GUIManager>();
    Input& input = g.GetScene().GetInput();
    input.PointerDown(0, ScreenCentre("UI/PlayTrigger"));
    g.Frame();
    input.PointerCancel(0);
    g.Seconds(0.6);
    EXPECT_FALSE(gui->InPlayMode());

    PressAndQueueRelease(ScreenCentre("UI/PlayTrigger"));
    g.Seconds(1.0);  // the run-up
    ASSERT_TRUE(gui->InPlayMode());
    auto* player = g.First<PlayerManager>();
    input.PointerDown(0, ScreenCentre("UI/InputArea"));
    g.Frame();
    ASSERT_EQ(player->playerStatus, PlayerStatus::MovinUp);
    input.PointerCancel(0);
    g.Frame();
    EXPECT_EQ(player->playerStatus, PlayerStatus::MovingDown);
}

}  // namespace
}  // namespace korvana::testing
