// The submarine's motion: set-up, the input states, the climb and dive with their soft
// edges, the tilt, the sinking wreck and the one report that the run has stopped.
#include <string>
#include <string_view>

#include "flow/FunctionLibrary.hpp"
#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "interface/GUIManager.hpp"
#include "submarine/PlayerManager.hpp"

namespace korvana {
namespace {

// Where the wreck comes to rest, below the bottom of the band, and how close it must get.
constexpr float kFloorBelowBand = 0.8f;
constexpr float kSettledHeight = 0.1f;
constexpr float kSmokeHeight = 0.25f;
constexpr float kBrakingHeight = 0.5f;
constexpr float kSinkingPull = 0.6f;  // of the climbing acceleration
constexpr float kSmokeSeconds = 2;
// The little run-up from the hangar when a run starts.
constexpr Vec2 kEntryMove{0.4f, 0.2f};
constexpr float kEntrySeconds = 0.5f;
constexpr std::string_view kEntryMoveName = "EntryMove";

}  // namespace

void PlayerManager::DeclareFields(FieldVisitor& f) {
    f.Ref("levelManager", levelManager);
    f.Ref("guiManager", guiManager);
    f.Ref("fan", fan);
    f.Ref("helicopterfan", helicopterfan);
    f("subTextures", subTextures);
    f.Ref("subRenderer", subRenderer);
    f.Ref("extraSpeedFront", extraSpeedFront);
    f.Ref("extraSpeedTail", extraSpeedTail);
    f.Ref("shield", shield);
    f("minDepth", minDepth);
    f("maxDepth", maxDepth);
    f("maxRotation", maxRotation);
    f("maxVerticalSpeed", maxVerticalSpeed);
    f("depthEdge", depthEdge);
    f.Ref("smoke", smoke);
    f.Ref("bubbles", bubbles);
    f.Ref("reviveParticle", reviveParticle);
    f.Ref("normalCollider", normalCollider);
    f.Ref("shieldCollider", shieldCollider);
    f.State("playerStatus", playerStatus);
    f.State("playerState", playerState);
    f.State("playerVulnerability", playerVulnerability);
    f.State("powerupUsage", powerupUsage);
    f.State("currentSkinID", currentSkinID);
    f.State("speed", speed);
    f.State("newSpeed", newSpeed);
    f.State("rotationDiv", rotationDiv);
    f.State("newRotation", newRotation);
    f.State("distanceToMax", distanceToMax);
    f.State("distanceToMin", distanceToMin);
    f.State("startingPos", startingPos);
}

void PlayerManager::Awake() {
    if (maxRotation == 0 || depthEdge == 0 || !(maxDepth < minDepth)) {
        scene().GetLog().Write("PlayerManager on \"" + gameObject().Path() +
                               "\": the band needs maxDepth below minDepth and non-zero "
                               "maxRotation and depthEdge; the submarine will not move sensibly");
    }

    newRotation = {0, 0, 0};
    // Its place in its berth: the screen fitting moves the berth, and the place with it.
    Vec3 p = gameObject().transform().localPosition;
    startingPos = {p.x, p.y};
    playerStatus = PlayerStatus::Idle;
    playerState = PlayerState::Disabled;
    playerVulnerability = PlayerVulnerability::Disabled;
    powerupUsage = PowerupUsage::Disabled;
    rotationDiv = maxVerticalSpeed / maxRotation;

    currentSkinID = Profile(scene()).currentSkinID;
    if (SkinIndex(currentSkinID) != currentSkinID) {
        scene().GetLog().Write("PlayerManager: the profile's submarine " +
                               std::to_string(currentSkinID) +
                               " is not one of the scene's submarines; showing submarine 0");
    }
    ShowSprite(HullSprite(currentSkinID));
    const int skin = ProfileSkin();
    if (fan)
        fan->SetActive(skin == 0);
    if (helicopterfan)
        helicopterfan->SetActive(skin == 1);
}

void PlayerManager::Update() {
    if (playerState != PlayerState::Enabled)
        return;
    switch (playerStatus) {
        case PlayerStatus::MovinUp:
        case PlayerStatus::MovingDown:
            SpinFans();
            CalculateDistances();
            CalculateMovement();
            MoveAndRotate();
            break;
        case PlayerStatus::Sinking:
            Sink();
            break;
        case PlayerStatus::Idle:
        case PlayerStatus::Crashed:
            break;
    }
}

// Any pointer event while waiting or diving starts a climb, a release too: with two fingers,
// lifting one while the other still holds must not leave the submarine diving for good.
void PlayerManager::UpdateInput(bool inputActive) {
    switch (playerStatus) {
        case PlayerStatus::Idle:
        case PlayerStatus::MovingDown:
            playerStatus = PlayerStatus::MovinUp;
            break;
        case PlayerStatus::MovinUp:
            if (!inputActive)
                playerStatus = PlayerStatus::MovingDown;
            break;
        case PlayerStatus::Sinking:
        case PlayerStatus::Crashed:
            break;
    }
}

void PlayerManager::SetPauseState(bool pauseState) {
    playerState = pauseState ? PlayerState::Disabled : PlayerState::Enabled;
    if (!bubbles)
        return;
    if (pauseState) {
        bubbles->Pause();
    } else {
        bubbles->Play();
    }
}

// A run-up still under way stops here, or it would carry the submarine off its starting
// position; the shield, grace and smoke routines go on.
void PlayerManager::Reset() {
    scene().Routines().Stop(this, kEntryMoveName);
    playerStatus = PlayerStatus::Idle;
    playerState = PlayerState::Disabled;
    playerVulnerability = PlayerVulnerability::Disabled;
    powerupUsage = PowerupUsage::Disabled;
    newRotation = {0, 0, 0};
    ShowSprite(HullSprite(currentSkinID));
    if (bubbles) {
        bubbles->Stop();
        bubbles->Clear();
    }
    gameObject().transform().localPosition = {startingPos.x, startingPos.y, 0};
    SetOrientation();
}

void PlayerManager::EnableSubmarine() {
    playerStatus = PlayerStatus::Idle;
    playerState = PlayerState::Enabled;
    playerVulnerability = PlayerVulnerability::Enabled;
    powerupUsage = PowerupUsage::Enabled;
    ShowSprite(HullSprite(currentSkinID));
    if (bubbles)
        bubbles->Play();
    scene().Routines().Start(
        this, FunctionLibrary::MoveElementBy(&gameObject(), kEntryMove, kEntrySeconds),
        kEntryMoveName);
}

void PlayerManager::DisableSmoke() {
    if (smoke)
        smoke->SetEmission(false);
}

float PlayerManager::Height() const {
    return gameObject().transform().Position().y;
}

void PlayerManager::CalculateDistances() {
    const float y = Height();
    distanceToMax = y - maxDepth;
    distanceToMin = minDepth - y;
}

void PlayerManager::LimitRise(float bound) {
    newSpeed = bound;
    if (speed > bound)
        speed = bound;
}

void PlayerManager::LimitDive(float bound) {
    newSpeed = bound;
    if (speed < bound)
        speed = bound;
}

void PlayerManager::ApplyTopRule(float y) {
    LimitRise(maxVerticalSpeed * (minDepth - y) / depthEdge);
}

void PlayerManager::ApplyBottomRule(float y) {
    LimitDive(maxVerticalSpeed * (maxDepth - y) / depthEdge);
}

// In a band narrower than two edges both distances can be short at once; the direction of
// travel decides which edge is tested first, and only one rule applies.
void PlayerManager::CalculateMovement() {
    const float dt = scene().Time().deltaTime;
    const float y = Height();
    if (playerStatus == PlayerStatus::MovinUp) {
        speed = speed + maxVerticalSpeed * dt;
        if (distanceToMin < depthEdge) {
            ApplyTopRule(y);
        } else if (distanceToMax < depthEdge) {
            ApplyBottomRule(y);
        }
    } else {
        speed = speed - maxVerticalSpeed * dt;
        if (distanceToMax < depthEdge) {
            ApplyBottomRule(y);
        } else if (distanceToMin < depthEdge) {
            ApplyTopRule(y);
        }
    }
}

void PlayerManager::SetOrientation() {
    gameObject().transform().localEulerAngles = newRotation;
}

void PlayerManager::MoveAndRotate() {
    newRotation.z = speed / rotationDiv;
    SetOrientation();
    Transform& t = gameObject().transform();
    Vec3 p = t.Position();
    p.y += speed * scene().Time().deltaTime;
    t.SetPosition(p);
}

// The distance to the top is not measured again while sinking: a wreck that went down near
// the top keeps being held below it by the value of its last moving frame.
void PlayerManager::Sink() {
    const float y = Height();
    const float floor = maxDepth - kFloorBelowBand;
    const float h = y - floor;
    if (distanceToMin < depthEdge)
        ApplyTopRule(y);
    if (h <= kSettledHeight) {
        playerStatus = PlayerStatus::Crashed;
        if (levelManager)
            levelManager->StopLevel();
        scene().Routines().Start(
            this, FunctionLibrary::CallWithDelay([this] { DisableSmoke(); }, kSmokeSeconds));
        return;
    }
    speed = speed - kSinkingPull * maxVerticalSpeed * scene().Time().deltaTime;
    if (h < kBrakingHeight)
        LimitDive(2 * maxVerticalSpeed * (floor - y));
    MoveAndRotate();
    if (h < kSmokeHeight && smoke)
        smoke->SetEmission(true);
}

}  // namespace korvana
