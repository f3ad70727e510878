#include "app/ReplayPlayer.hpp"

#include <chrono>
#include <vector>

#include "app/Game.hpp"
#include "flow/LevelManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/Ui.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingServices.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/LevelGenerator.hpp"

namespace korvana {

namespace {

// The rewarded ad's outcomes that came inside a frame: in a window the stand-in's clock
// raises them in its update, after every update of the game's own objects, so they are
// raised here from the last object of the scene.
class ReplayedAds : public ComponentOf<ReplayedAds> {
  public:
    static constexpr const char* kTypeName = "ReplayedAds";
    // Points into the replay's inputs, which must stay in place until the next Update has raised
    // them.
    std::vector<const ReplayInput*> due;

    void Update() override {
        AdsService& ads = scene().GetServices().ads;
        for (const ReplayInput* in : due) {
            const auto& outcome = in->kind == ReplayInputKind::AdCompleted ? ads.rewardedAdCompleted
                                                                           : ads.rewardedAdSkipped;
            outcome.Raise(in->network, in->target);
        }
        due.clear();
    }
};

[[noreturn]] void Refuse(int frame, const std::string& why) {
    throw ReplayError("replay refused: frame " + std::to_string(frame) + ": " + why);
}

GameObject& ObjectAt(Scene& scene, const ReplayInput& in) {
    GameObject* object = scene.Find(in.target);
    if (!object)
        Refuse(in.frame, "no object at \"" + in.target + "\"");
    return *object;
}

Button& ButtonAt(Scene& scene, const ReplayInput& in) {
    Button* button = ObjectAt(scene, in).GetComponent<Button>();
    if (!button)
        Refuse(in.frame, "no button at \"" + in.target + "\"");
    return *button;
}

// Must run before the step of the frame the input belongs to. A screen change takes effect at once
// whichever way it is marked, as it has to be in place when the frame starts.
void Apply(Scene& scene, ReplayedAds& ads, const ReplayInput& in) {
    const bool ad =
        in.kind == ReplayInputKind::AdCompleted || in.kind == ReplayInputKind::AdSkipped;
    if (in.kind == ReplayInputKind::Screen) {
        scene.screen = in.screen;
    } else if (ad && in.betweenFrames) {
        AdsService& services = scene.GetServices().ads;
        (in.kind == ReplayInputKind::AdCompleted ? services.rewardedAdCompleted
                                                 : services.rewardedAdSkipped)
            .Raise(in.network, in.target);
    } else if (ad) {
        ads.due.push_back(&in);
    } else if (in.kind == ReplayInputKind::Click && in.betweenFrames) {
        Button& button = ButtonAt(scene, in);
        // Click() is called here directly, outside the input phase, so the button's state is
        // tested first: a replay cannot press a button that was disabled or hidden at that moment.
        if (!button.enabled || !button.interactable || !button.gameObject().ActiveInHierarchy())
            Refuse(in.frame, "the button at \"" + in.target + "\" could not be pressed then");
        button.Click();
    } else if (in.kind == ReplayInputKind::Click) {
        scene.GetInput().Click(ButtonAt(scene, in));
    } else if (in.kind == ReplayInputKind::Down) {
        scene.GetInput().PointerDownOn(ObjectAt(scene, in));
    } else {
        scene.GetInput().PointerUpOn(ObjectAt(scene, in));
    }
}

bool Wrecked(const PlayerManager& sub) {
    return sub.playerStatus == PlayerStatus::Sinking || sub.playerStatus == PlayerStatus::Crashed;
}

}  // namespace

ReplayScene MakeReplayScene(std::string_view text, const std::string& name) {
    return {name, SceneBuildId(text), ParseSceneText(text, name)};
}

ReplayOutcome PlayReplay(const Replay& replay, const ReplayScene& sceneFile,
                         double maxWallSeconds) {
    // The game is given the log, sound, services and store declared here. They stand before it so
    // that they are destroyed after it.
    RecordingLog log;
    RecordingAudio audio(/*keepHistory=*/false);
    RecordingServices services;
    MemoryPreferencesStore store;
    // Filled before the game is built, so the game finds the saved values on its first look.
    for (const auto& [key, value] : replay.profile.items()) {
        if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        } else {
            store.SetInt(key, value.get<int>());
        }
    }
    store.Flush();
    Game game(SceneEnvironment{GameAssets(), log, audio, services.services, store, replay.seed},
              replay.screen);
    game.LoadDocument(sceneFile.document, sceneFile.name);
    Scene& scene = game.GetScene();
    auto* sub = scene.FindComponent<PlayerManager>();
    auto* world = scene.FindComponent<LevelGenerator>();
    auto* level = scene.FindComponent<LevelManager>();
    if (!sub || !world || !level)
        throw ReplayError("the scene has no submarine, level or distance to replay a run on");
    // Created after the scene is loaded, which puts it behind the game's own objects in the update
    // order that ReplayedAds counts on.
    auto& ads = scene.CreateObject("ReplayedAds").AddComponent<ReplayedAds>();

    using Clock = std::chrono::steady_clock;
    // The clock starts after the scene is loaded, so the limit covers the playing alone.
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxWallSeconds));
    ReplayOutcome out;
    size_t next = 0;
    bool wrecked = Wrecked(*sub);
    const int frames = static_cast<int>(replay.deltaTimes.size());
    for (int frame = 0; frame < frames; ++frame) {
        // Takes the inputs in one forward walk. It stops at the first input of another frame, so
        // the list has to be sorted by frame, as ParseReplay makes sure.
        while (next < replay.inputs.size() && replay.inputs[next].frame == frame)
            Apply(scene, ads, replay.inputs[next++]);
        game.Frame(replay.deltaTimes[static_cast<size_t>(frame)]);
        const bool now = Wrecked(*sub);
        // Acts on changes alone: a crash in frame 300 sets 300, a new run that puts the submarine
        // right in frame 500 sets it back to -1, and a crash in frame 900 leaves 900.
        if (now != wrecked)
            out.crashFrame = now ? frame : -1;
        wrecked = now;
        // The clock is read once in 256 frames, after frames 255, 511 and so on, to keep its cost
        // out of the other steps.
        if (frame % 256 == 255 && Clock::now() > deadline)
            throw ReplayError("replay refused: it took longer than " +
                              std::to_string(maxWallSeconds) + " s to play back");
    }
    // The cast drops any fraction: 512.9 counts as 512.
    out.distance = static_cast<int>(world->distance);
    out.coins = level->collectedCoins;
    out.frames = frames;
    return out;
}

}  // namespace korvana
