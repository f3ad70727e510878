/*
 * Replay and scene errors raised while parsing or playing become the verdict's error text, with
 * `valid` left false; other exception types pass through to the caller. VerifyReplay supplies the
 * shipped scene, held for the life of the process, and VerifyReplayOn does the checking. The build
 * is compared before playback, so a mismatch costs no simulation.
 */
#include "app/VerifyReplay.hpp"

#include <optional>

#include "app/Game.hpp"

namespace korvana {

namespace {

// The shipped scene, or why it could not be read.
struct ShippedScene {
    std::optional<ReplayScene> scene;
    std::string error;
};

ShippedScene LoadShippedScene() {
    const std::string path = DefaultScenePath();
    try {
        return {MakeReplayScene(ReadSceneText(path), path), ""};
    } catch (const SceneError& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace

ReplayVerdict VerifyReplayOn(std::string_view replayJson, const ReplayLimits& limits,
                             const ReplayScene& scene) {
    ReplayVerdict verdict;
    try {
        const Replay replay = ParseReplay(replayJson, limits);
        if (replay.build != scene.build) {
            throw ReplayError("replay refused: it was made on scene build " + replay.build +
                              ", and this is build " + scene.build);
        }
        const ReplayOutcome outcome = PlayReplay(replay, scene, limits.maxWallSeconds);
        // Set only once playback has returned, so a refused replay keeps the defaults, such as
        // crashFrame -1.
        verdict.valid = true;
        verdict.distance = outcome.distance;
        verdict.coins = outcome.coins;
        verdict.crashFrame = outcome.crashFrame;
    } catch (const ReplayError& e) {
        verdict.error = e.what();
    } catch (const SceneError& e) {
        verdict.error = std::string("replay refused: ") + e.what();
    }
    return verdict;
}

ReplayVerdict VerifyReplay(std::string_view replayJson, const ReplayLimits& limits) {
    // Initialized once even when threads arrive together. A SceneError is kept as well, so later
    // calls repeat it without reading the file again.
    static const ShippedScene shipped = LoadShippedScene();
    if (!shipped.scene) {
        ReplayVerdict verdict;
        verdict.error = shipped.error;
        return verdict;
    }
    return VerifyReplayOn(replayJson, limits, *shipped.scene);
}

}  // namespace korvana
