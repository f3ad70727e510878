// Runs of the shipped scene recorded as they are played and played back: the replay reaches
// the same distance, coins and crash frame; a replay that was tampered with is refused or
// reaches only what its own inputs reach; malformed ones are refused with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/Bot.hpp"
#include "app/Buttons.hpp"
#include "app/Game.hpp"
#include "app/ProfileSnapshot.hpp"
#include "app/ReplayRecorder.hpp"
#include "app/VerifyReplay.hpp"
#include "flow/InputManager.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/Ui.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana::testing {
namespace {

constexpr float kDt = 1.0f / 60;

const ReplayScene& Shipped() {
    static const ReplayScene scene =
        MakeReplayScene(ReadSceneText(DefaultScenePath()), DefaultScenePath());
    return scene;
}

// A game of the shipped scene that records itself as it is played, and what it reached.
class RecordedGame {
  public:
    explicit RecordedGame(uint32_t seed)
        : game_(SceneEnvironment{GameAssets(), log_, audio_, services_.services, profile_, seed}) {
        game_.LoadDocument(Shipped().document, Shipped().name);
        recorder_.emplace(game_.GetScene(), Shipped().build, seed, profile_);
    }

    Scene& GetScene() { return game_.GetScene(); }
    Game& Get() { return game_; }
    bool Wrecked() {
        auto status = GetScene().FindComponent<PlayerManager>()->playerStatus;
        return status == PlayerStatus::Sinking || status == PlayerStatus::Crashed;
    }
    bool FinishShown() {
        return GetScene().FindComponent<GUIManager>()->finishMenuAnimator->GetBool("Visible");
    }
    // Frames until the finish menu shows, `steer` before each; notes the crash frame.
    void PlayUntilFinished(const std::function<void(int frame)>& steer) {
        for (int frame = 0; frame < 60 * 300 && !FinishShown(); ++frame) {
            steer(frame);
            const bool before = Wrecked();
            game_.Frame(kDt);
            if (Wrecked() && !before)
                crashFrame = recorder_->Frames() - 1;
        }
    }
    ReplayVerdict Reached() {
        ReplayVerdict v;
        v.valid = true;
        v.distance = static_cast<int>(GetScene().FindComponent<LevelGenerator>()->distance);
        v.coins = GetScene().FindComponent<LevelManager>()->collectedCoins;
        v.crashFrame = crashFrame;
        return v;
    }
    std::string ReplayText() { return ReplayToJson(recorder_->Current()).dump(); }

    int crashFrame = -1;

  private:
    RecordingLog log_;
    RecordingAudio audio_{/*keepHistory=*/false};
    RecordingServices services_;
    MemoryPreferencesStore store_;
    ProfileSnapshot profile_{store_};
    Game game_;
    std::optional<ReplayRecorder> recorder_;
};

void ExpectSameOutcome(const ReplayVerdict& got, const ReplayVerdict& want) {
    EXPECT_TRUE(got.valid) << got.error;
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.coins, want.coins);
    EXPECT_EQ(got.crashFrame, want.crashFrame);
}

// Two runs in one session: the bot steers the first for twenty seconds and then lets go
// until the wreck; Retry (pressed between frames), and the second run holds on to the top
// of the band until it hits something. The replay is of the whole session; its outcome is
// the second run's.
struct RecordedSession {
    std::string replay;
    ReplayVerdict reached;
};

const RecordedSession& Session() {
    static const RecordedSession session = [] {
        RecordedGame g(5);
        Bot bot(g.Get(), kDt);
        EXPECT_EQ(PressButton(g.GetScene(), "GUIManager.PlayTrigger"), PressResult::Pressed);
        g.PlayUntilFinished([&](int frame) {
            if (frame < 60 * 20)
                bot.Steer();
            else if (frame == 60 * 20)
                g.GetScene().GetInput().PointerUpOn(
                    g.GetScene().FindComponent<InputManager>()->gameObject());
        });
        EXPECT_GE(g.crashFrame, 0) << "the first run ends in a crash";
        EXPECT_EQ(PressButton(g.GetScene(), "GUIManager.Retry"), PressResult::Pressed);
        g.crashFrame = -1;
        g.PlayUntilFinished([&](int frame) {
            if (frame == 5)
                bot.Steer();  // one press through the bot's own path
        });
        return RecordedSession{g.ReplayText(), g.Reached()};
    }();
    return session;
}

TEST(ReplayTest, ARecordedSessionReplaysToTheSameDistanceCoinsAndCrashFrame) {
    const RecordedSession& s = Session();
    ASSERT_GE(s.reached.crashFrame, 0);
    ASSERT_GT(s.reached.distance, 0);
    ExpectSameOutcome(VerifyReplayOn(s.replay, {}, Shipped()), s.reached);
    // And again: nothing is left over from one playback to the next.
    ExpectSameOutcome(VerifyReplayOn(s.replay, {}, Shipped()), s.reached);
}

TEST(ReplayTest, ATamperedReplayReachesOnlyWhatItsOwnInputsReach) {
    const RecordedSession& s = Session();
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        bool sameOutcome;
    };
    const Case cases[] = {
        {"a claimed distance and coins",
         [](Json& r) {
             r["distance"] = 999999;
             r["coins"] = 5000;
         },
         true},
        {"another seed", [](Json& r) { r["seed"] = r["seed"].get<uint32_t>() + 1; }, false},
        {"the first press of the pointer a second later",
         [](Json& r) {
             for (Json& in : r["inputs"]) {
                 if (in.contains("down")) {
                     in["frame"] = in["frame"].get<int>() + 60;
                     break;
                 }
             }
         },
         false},
    };
    for (const Case& c : cases) {
        Json replay = Json::parse(s.replay);
        c.change(replay);
        const ReplayVerdict v = VerifyReplayOn(replay.dump(), {}, Shipped());
        if (c.sameOutcome) {
            ExpectSameOutcome(v, s.reached);
            continue;
        }
        // Refused, or stored at what it reaches, which is not what was recorded.
        if (v.valid) {
            EXPECT_TRUE(v.distance != s.reached.distance || v.crashFrame != s.reached.crashFrame)
                << c.what;
        }
    }
}

TEST(ReplayTest, MalformedOrImpossibleReplaysAreRefusedWithTheReason) {
    const RecordedSession& s = Session();
    struct Case {
        const char* what;
        std::function<void(Json&, ReplayLimits&)> change;
        const char* error;
    };
    const Case cases[] = {
        {"another scene build", [](Json& r, ReplayLimits&) { r["build"] = "0123456789abcdef"; },
         "scene build 0123456789abcdef"},
        {"no seed", [](Json& r, ReplayLimits&) { r.erase("seed"); }, "\"seed\" is missing"},
        {"a negative seed", [](Json& r, ReplayLimits&) { r["seed"] = -4; }, "\"seed\" needs"},
        {"a frame of no time", [](Json& r, ReplayLimits&) { r["dt"][0][0] = 0.0; },
         "delta time is out of range"},
        {"a frame longer than a window takes", [](Json& r, ReplayLimits&) { r["dt"][0][0] = 0.5; },
         "delta time is out of range"},
        {"too many frames", [](Json&, ReplayLimits& l) { l.maxFrames = 100; },
         "more than 100 frames"},
        {"too many inputs", [](Json&, ReplayLimits& l) { l.maxInputs = 2; }, "more than 2 inputs"},
        {"an input past the end",
         [](Json& r, ReplayLimits&) {
             r["inputs"].push_back({{"frame", 1 << 30}, {"down", "Canvas/InputArea"}});
         },
         "past the last frame"},
        {"inputs out of order",
         [](Json& r, ReplayLimits&) {
             r["inputs"].insert(r["inputs"].begin(),
                                Json{{"frame", 500}, {"up", "Canvas/InputArea"}});
         },
         "out of order"},
        {"an input of no known kind",
         [](Json& r, ReplayLimits&) {
             r["inputs"][0] = {{"frame", 0}, {"jump", true}};
         },
         "no known kind"},
        {"a press on nothing",
         [](Json& r, ReplayLimits&) {
             r["inputs"][0] = {{"frame", 0}, {"click", "Nowhere"}};
         },
         "no object at \"Nowhere\""},
        {"a button pressed while it was hidden",
         [](Json& r, ReplayLimits&) {
             // The finish menu's Retry, on the home screen before any run.
             for (Json& in : r["inputs"]) {
                 if (in.contains("click") && in.value("between", false) && in["frame"] != 0) {
                     in["frame"] = 0;
                     r["inputs"] = Json::array({in});
                     return;
                 }
             }
         },
         "could not be pressed then"},
        {"too slow to play back", [](Json&, ReplayLimits& l) { l.maxWallSeconds = 0; },
         "took longer than"},
    };
    for (const Case& c : cases) {
        Json replay = Json::parse(s.replay);
        ReplayLimits limits;
        c.change(replay, limits);
        const ReplayVerdict v = VerifyReplayOn(replay.dump(), limits, Shipped());
        EXPECT_FALSE(v.valid) << c.what;
        EXPECT_NE(v.error.find(c.error), std::string::npos) << c.what << ": " << v.error;
    }
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    for (const std::string text : {"", "{", "[1, 2]", "{\"replay\": 2}", deep.c_str()}) {
        const ReplayVerdict v = VerifyReplayOn(text, {}, Shipped());
        EXPECT_FALSE(v.valid) << text;
        EXPECT_EQ(v.error.rfind("replay refused: ", 0), 0u) << v.error;
    }
}

// A replay names what was pressed by its path: each button and the input area must be the
// one object at its path, or a replay would press another.
TEST(ReplayTest, EverythingAPlayerPressesIsFoundAgainByItsPath) {
    RecordedGame g(1);
    int pressable = 0;
    for (const auto& object : g.GetScene().Objects()) {
        if (!object->GetComponent<Button>() && !object->GetComponent<InputManager>())
            continue;
        ++pressable;
        EXPECT_EQ(g.GetScene().Find(object->Path()), object.get()) << object->Path();
    }
    EXPECT_GT(pressable, 10);
}

TEST(ReplayTest, ScreenChangesAndAdOutcomesComeBackWhereTheyCame) {
    RecordedGame g(9);
    AdsService& ads = g.GetScene().GetServices().ads;
    g.GetScene().screen = {1600, 900};
    g.Get().Frame(kDt);
    ads.rewardedAdSkipped.Raise("house", "revive");
    g.Get().Frame(kDt);
    const Json replay = Json::parse(g.ReplayText());
    const Json want = Json::parse(R"([{"frame": 0, "screen": [1600, 900]},
        {"frame": 1, "ad": "skipped", "network": "house", "placement": "revive", "between": true}])");
    EXPECT_EQ(replay["inputs"], want);
    EXPECT_EQ(replay["screen"], Json::parse("[1280, 720]"));
    EXPECT_TRUE(VerifyReplayOn(replay.dump(), {}, Shipped()).valid);
}

}  // namespace
}  // namespace korvana::testing
