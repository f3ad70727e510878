#include "world/LevelGenerator.hpp"

#include <string_view>

#include "flow/Progress.hpp"
#include "interface/GUIManager.hpp"
#include "missions/MissionManager.hpp"
#include "world/MovingLayer.hpp"
#include "world/ParticleLayer.hpp"
#include "world/PowerupLayer.hpp"
#include "world/ScrollingLayer.hpp"
#include "world/TorpedoLayer.hpp"

namespace korvana {
namespace {

// Metres per second at speed factor 1.
constexpr float kMetresPerSecond = 10;
// Where the hangar slides to at the start of a run, and in how long at factor 1.
constexpr float kHangarEndX = -30;
constexpr float kHangarSlideTime = 4.75f;
// How long the world takes to come back to speed after a revive, and the ramp's name.
constexpr float kResumeTime = 0.5f;
constexpr std::string_view kResumeRamp = "ResumeSpeed";

// Calls `f` on every layer of the list in list order; an unset entry is skipped.
template <class Layer, class F>
void Each(const std::vector<Layer*>& layers, F f) {
    for (Layer* layer : layers) {
        if (layer)
            f(*layer);
    }
}

}  // namespace

template <class F>
void LevelGenerator::EachSpawner(F f) {
    if (torpedoLayer)
        f(*torpedoLayer);
    if (powerupLayer)
        f(*powerupLayer);
}

void LevelGenerator::Awake() {
    speedMultiplier = 1;
    paused = true;
}

void LevelGenerator::Update() {
    if (paused)
        return;
    const float dt = scene().Time().deltaTime;
    // The torpedo and pickup layers hear of a new factor only while it grows (and from
    // StartExtraSpeed); otherwise they keep the last one they were given.
    if (canModifySpeed) {
        speedMultiplier += speedIncreaseRate * dt;
        EachSpawner([this](auto& l) { l.UpdateSpeedMultiplier(speedMultiplier); });
    }
    distance += speedMultiplier * kMetresPerSecond * dt;
    Each(movingLayers, [this](MovingLayer& l) { l.UpdateSpeedMultiplier(speedMultiplier); });
    Each(scrollingLayers, [this](ScrollingLayer& l) { l.UpdateSpeedMultiplier(speedMultiplier); });
    if (particleLayer)
        particleLayer->UpdateSpeedMultiplier(speedMultiplier);
    // Reported also once the world is at rest after a crash, until it is paused or reset.
    const int metres = CurrentDistance();
    if (guiManager)
        guiManager->UpdateDistance(metres);
    if (missionManager)
        missionManager->DistanceEvent(metres);
}

// The factor and the distance are those creation or the last Reset() left: 1 and 0.
void LevelGenerator::StartToGenerate() {
    paused = false;
    canModifySpeed = true;
    if (playTriggerer)
        playTriggerer->SetActive(false);
    Each(movingLayers, [](MovingLayer& l) { l.StartGenerating(); });
    Each(scrollingLayers, [](ScrollingLayer& l) { l.SetPauseState(false); });
    EachSpawner([](auto& l) { l.StartGenerating(); });
    if (particleLayer)
        particleLayer->StartGenerating();
    if (hangar) {
        // Its place in its berth, which the screen fitting keeps in place meanwhile.
        hangarStartPosX = hangar->transform().localPosition.x;
        scene().Routines().Start(this, MoveHangar(kHangarEndX, kHangarSlideTime));
    }
}

// The generator's own routines are not stopped: they hold while it is paused.
void LevelGenerator::SetPauseState(bool state) {
    paused = state;
    Each(movingLayers, [state](MovingLayer& l) { l.SetPauseState(state); });
    Each(scrollingLayers, [state](ScrollingLayer& l) { l.SetPauseState(state); });
    EachSpawner([state](auto& l) { l.SetPauseState(state); });
    if (particleLayer)
        particleLayer->SetPauseState(state);
}

void LevelGenerator::StopGeneration(float time) {
    canModifySpeed = false;
    lastSpeedMultiplier = speedMultiplier;
    EachSpawner([](auto& l) { l.EnableSpawning(false); });
    scene().Routines().Start(this, ChangeScrollingMultiplier(0, time));
}

// Growth stays off: after a revive the factor holds at its crash-time value.
void LevelGenerator::ContinueGeneration() {
    EachSpawner([](auto& l) { l.EnableSpawning(true); });
    scene().Routines().Start(this, ChangeScrollingMultiplier(lastSpeedMultiplier, kResumeTime),
                             kResumeRamp);
}

// The layers are not sent factor 1 here; they get it in the first frame of the next run.
void LevelGenerator::Reset() {
    canModifySpeed = false;
    paused = true;
    speedMultiplier = 1;
    distance = 0;
    // A slow-down in progress is dropped with its crash event.
    scene().Routines().StopAll(this);
    if (playTriggerer)
        playTriggerer->SetActive(true);
    Each(movingLayers, [](MovingLayer& l) { l.Reset(); });
    Each(scrollingLayers, [](ScrollingLayer& l) { l.SetPauseState(true); });
    EachSpawner([](auto& l) {
        l.EnableSpawning(true);
        l.Reset();
    });
    if (particleLayer)
        particleLayer->Reset();
    if (hangar) {
        Vec3& p = hangar->transform().localPosition;
        p = {hangarStartPosX, p.y, 0};
    }
}

// An absolute factor, not a multiple of the current one; the other layers follow in the
// next frame update. A boost taken while the world is still coming back to speed after a
// revive ends that ramp (it would overwrite the boost) and restores the ramp's target, the
// speed the world was coming back to; the hangar's slide and the rest go on.
void LevelGenerator::StartExtraSpeed(float newSpeed) {
    canModifySpeed = false;
    RoutineScheduler& routines = scene().Routines();
    if (routines.IsRunning(this, kResumeRamp)) {
        routines.Stop(this, kResumeRamp);  // its target is lastSpeedMultiplier already
    } else {
        lastSpeedMultiplier = speedMultiplier;
    }
    speedMultiplier = newSpeed;
    EachSpawner([newSpeed](auto& l) { l.UpdateSpeedMultiplier(newSpeed); });
}

// The saved factor comes back as it was, without the growth it missed meanwhile.
void LevelGenerator::EndExtraSpeed() {
    canModifySpeed = true;
    speedMultiplier = lastSpeedMultiplier;
}

void LevelGenerator::AddCoinParticle(Vec2 contactPoint) {
    if (particleLayer)
        particleLayer->AddCoinParticle(contactPoint);
}

void LevelGenerator::AddExplosionParticle(Vec2 contactPoint) {
    if (particleLayer)
        particleLayer->AddExplosion(contactPoint);
}

// Faster as the world speeds up; holds still during a pause.
Routine LevelGenerator::MoveHangar(float posX, float time) {
    Progress progress(time);
    const Vec3 start = hangar->transform().Position();
    const Vec3 end{posX, start.y, 0};
    while (!progress.Done()) {
        if (!paused) {
            const float t = progress.Advance(scene().Time().deltaTime, speedMultiplier);
            hangar->transform().SetPosition(Interpolated(start, end, t));
        }
        co_await NextFrame{};
    }
}

// Ending at exactly 0 means the world has come to rest after a crash: the missions hear of
// it once, with the final distance, one frame after the stop.
Routine LevelGenerator::ChangeScrollingMultiplier(float newValue, float time) {
    Progress progress(time);
    const float start = speedMultiplier;
    while (!progress.Done()) {
        if (!paused)
            speedMultiplier =
                Interpolated(start, newValue, progress.Advance(scene().Time().deltaTime));
        co_await NextFrame{};
    }
    if (newValue == 0 && missionManager)
        missionManager->CrashEvent(CurrentDistance());
}

void LevelGenerator::DeclareFields(FieldVisitor& f) {
    f.Ref("guiManager", guiManager);
    f.Ref("missionManager", missionManager);
    f.Ref("movingLayers", movingLayers);
    f.Ref("scrollingLayers", scrollingLayers);
    f.Ref("torpedoLayer", torpedoLayer);
    f.Ref("powerupLayer", powerupLayer);
    f.Ref("particleLayer", particleLayer);
    f.Ref("hangar", hangar);
    f.Ref("playTriggerer", playTriggerer);
    f("speedIncreaseRate", speedIncreaseRate);
    f.State("distance", distance);
    f.State("hangarStartPosX", hangarStartPosX);
    f.State("speedMultiplier", speedMultiplier);
    f.State("lastSpeedMultiplier", lastSpeedMultiplier);
    f.State("paused", paused);
    f.State("canModifySpeed", canModifySpeed);
}

}  // namespace korvana
