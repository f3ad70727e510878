// The sound controller: the stored switch at start, toggling it, the one effect channel and
// silence while off, missing sources, and the buttons the scene binds to it.
#include "presentation/AudioManager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "submarine/SubmarineScene.hpp"

namespace korvana::testing {
namespace {

// The run controller (which loads the stored profile), the sound controller with both
// sources, and the scene's buttons bound to its handlers.
class SoundGame : public TestGame {
  public:
    // The stored switch is written before Load because the LevelManager object reads the profile
    // while the scene comes up; written later, it would not decide the starting state. A test can
    // pass its own audioObject to replace the sound object, for instance by one that has no
    // sources.
    explicit SoundGame(int storedAudio, const char* audioObject = kAudioObject) {
        StoreProfile(store, 0, storedAudio);
        Load(SceneOf(
            {R"({"name": "Run", "components": [{"type": "LevelManager"}]})", audioObject, R"(
            {"name": "SoundButton", "components": [{"type": "UiRect"}, {"type": "Button",
                "onClick": [{"handler": "AudioManager.ChangeAudioState"}]}]},
            {"name": "ClickButton", "components": [{"type": "UiRect"}, {"type": "Button",
                "onClick": [{"handler": "AudioManager.PlayMenuClick"}]}]},
            {"name": "MissionButton", "components": [{"type": "UiRect"}, {"type": "Button",
                "onClick": [{"handler": "AudioManager.PlayMissionComplete"}]}]})"}));
        // Looked up only after Load, since the instance belongs to the loaded scene. It is null
        // when the scene has no AudioManager, so tests of the start assert it before use.
        sound = AudioManager::Instance(GetScene());
    }

    // The full qualification is needed: inside the class the plain name finds this member, which
    // hides the free function of the same name.
    bool MusicPlaying() { return korvana::testing::MusicPlaying(audio); }
    std::string AudibleEffect() { return korvana::testing::AudibleEffect(audio); }
    // Calls every effect method once and checks nothing itself; callers compare the request log
    // before and after, or expect it to stay empty.
    void EveryEffect() {
        sound->PlayMenuClick();
        sound->PlayMissionComplete();
        sound->PlayCoinCollected();
        sound->PlayExplosion();
        sound->PlayPowerupCollected();
        sound->PlayPowerupUsed();
        sound->PlayRevive();
        sound->Playeagle();
    }

    AudioManager* sound = nullptr;
};

struct StartCase {
    int stored;
    bool on;
};

class AudioStartTest : public ::testing::TestWithParam<StartCase> {};

// Only an exact 1 is on; anything else starts silent without touching a source.
TEST_P(AudioStartTest, TheStoredSwitchDecidesWhetherMusicStarts) {
    // No frame is run after loading, so the music must already be playing, or the log still empty,
    // when the constructor returns.
    SoundGame g(GetParam().stored);
    ASSERT_NE(g.sound, nullptr);
    EXPECT_EQ(g.sound->audioEnabled, GetParam().on);
    EXPECT_EQ(g.MusicPlaying(), GetParam().on);
    if (!GetParam().on) {
        EXPECT_TRUE(g.audio.Requests().empty());
    }
}

// The values 2 and -1 tell an exact comparison with 1 apart from a test for non-zero or for
// positive numbers, which would turn at least one of them on.
INSTANTIATE_TEST_SUITE_P(Table, AudioStartTest,
                         ::testing::Values(StartCase{1, true}, StartCase{0, false},
                                           StartCase{2, false}, StartCase{-1, false}));

TEST(AudioManagerTest, TheFirstToggleFromADamagedValueTurnsSoundOnAndStoresOne) {
    // A stored 2 starts as off, so the first toggle goes to on and writes a plain 1. Arithmetic on
    // the stored number, such as 1 - 2 = -1, would keep a damaged value alive.
    SoundGame g(2);
    g.sound->ChangeAudioState();
    EXPECT_TRUE(g.sound->audioEnabled);
    EXPECT_EQ(g.Profile().audioEnabled, 1);
    // The profile in memory and the durable value are checked separately, since changing one does
    // not prove that the other was written.
    EXPECT_EQ(g.store.DurableInt("AudioEnabled"), 1);
    EXPECT_TRUE(g.MusicPlaying());
}

TEST(AudioManagerTest, SwitchingOffStopsTheMusicAndTheEffectAndStoresZero) {
    SoundGame g(1);
    g.sound->PlayExplosion();
    // Asserted first so that the later check for no audible effect means the toggle stopped one,
    // not that none was ever playing.
    ASSERT_EQ(g.AudibleEffect(), "sfx_explosion");
    g.sound->ChangeAudioState();
    EXPECT_FALSE(g.sound->audioEnabled);
    EXPECT_FALSE(g.MusicPlaying());
    EXPECT_EQ(g.AudibleEffect(), "");
    EXPECT_EQ(g.store.DurableInt("AudioEnabled"), 0);
}

TEST(AudioManagerTest, WithSoundOffNoEffectTouchesAnySource) {
    SoundGame g(1);
    g.sound->ChangeAudioState();
    // Counted after the toggle, because stopping the sources may log requests of its own; only
    // what the effects add is of interest.
    const size_t requests = g.audio.Requests().size();
    g.EveryEffect();
    EXPECT_EQ(g.audio.Requests().size(), requests);
}

TEST(AudioManagerTest, SwitchingOnRestartsTheMusicFromTheStart) {
    SoundGame g(1);
    // Lets the music run on for a while, so that a restart differs from music that has only just
    // begun.
    g.Seconds(5);
    g.sound->ChangeAudioState();
    g.sound->ChangeAudioState();
    EXPECT_TRUE(g.MusicPlaying());
    // The newest request must be a play of the theme. That shows the second toggle started the
    // clip again, rather than leaving a source running silently.
    const auto& last = g.audio.Requests().back();
    EXPECT_EQ(last.action, "play");
    EXPECT_EQ(last.clip, "music_theme");
}

TEST(AudioManagerTest, TwoEffectsInOneFrameLeaveOnlyTheSecond) {
    SoundGame g(1);
    // Both calls come before the frame and share one channel, so the explosion replaces the coin
    // sound instead of being mixed with it or queued behind it.
    g.sound->PlayCoinCollected();
    g.sound->PlayExplosion();
    g.Frame();
    EXPECT_EQ(g.AudibleEffect(), "sfx_explosion");
}

TEST(AudioManagerTest, EachEffectPlaysItsOwnClip) {
    SoundGame g(1);
    // Pairs each method with its clip through member pointers. The loop uses one game and no
    // frames between calls, so each effect must also replace the one before it at once.
    const std::pair<void (AudioManager::*)(), const char*> effects[] = {
        {&AudioManager::PlayMenuClick, "sfx_click"},
        {&AudioManager::PlayMissionComplete, "sfx_mission"},
        {&AudioManager::PlayCoinCollected, "sfx_coin"},
        {&AudioManager::PlayExplosion, "sfx_explosion"},
        {&AudioManager::PlayPowerupCollected, "sfx_pickup"},
        {&AudioManager::PlayPowerupUsed, "sfx_powerup"},
        {&AudioManager::PlayRevive, "sfx_revive"},
        {&AudioManager::Playeagle, "sfx_eagle"},
    };
    for (const auto& [method, clip] : effects) {
        (g.sound->*method)();
        EXPECT_EQ(g.AudibleEffect(), clip);
    }
}

TEST(AudioManagerTest, TheScenesButtonsReachTheSwitchAndTheTwoMenuEffects) {
    SoundGame g(1);
    // Click goes through the handler names in the scene's JSON, so this also fails if a name such
    // as AudioManager.PlayMenuClick no longer resolves to a method.
    g.Get<Button>("ClickButton")->Click();
    EXPECT_EQ(g.AudibleEffect(), "sfx_click");
    g.Get<Button>("MissionButton")->Click();
    EXPECT_EQ(g.AudibleEffect(), "sfx_mission");
    // Pressed last: once the switch is off, the two effect buttons would make no sound and their
    // checks could not pass.
    g.Get<Button>("SoundButton")->Click();
    EXPECT_FALSE(g.sound->audioEnabled);
    EXPECT_EQ(g.Profile().audioEnabled, 0);
}

TEST(AudioManagerTest, MissingSourcesAndClipsAreSkipped) {
    // This object has the controller but no sources or clips. The switch must still work and be
    // stored, 1 to 0 and back to 1, while no request reaches the audio log.
    SoundGame g(1, R"({"name": "Audio", "components": [{"type": "AudioManager"}]})");
    ASSERT_NE(g.sound, nullptr);
    EXPECT_TRUE(g.sound->audioEnabled);
    g.EveryEffect();
    g.sound->ChangeAudioState();
    EXPECT_EQ(g.store.DurableInt("AudioEnabled"), 0);
    g.sound->ChangeAudioState();
    EXPECT_EQ(g.store.DurableInt("AudioEnabled"), 1);
    EXPECT_TRUE(g.audio.Requests().empty());
}

TEST(AudioManagerTest, ASceneWithoutASoundControllerHasNoInstance) {
    TestGame g(R"({"objects": [{"name": "Nothing"}]})");
    EXPECT_EQ(AudioManager::Instance(g.GetScene()), nullptr);
}

}  // namespace
}  // namespace korvana::testing
