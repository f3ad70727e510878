// The submarine. It never travels sideways by itself: the world scrolls past while it climbs
// (pointer down), dives (pointer up) and tilts inside a vertical band with soft edges. After
// a wrecking contact it sinks, settles and reports the run as stopped, once. It also handles
// its contacts (coins, obstacles, pickups), the shield and the grace after it, the revive,
// the hull looks and the extra-speed look.
//
// Motion lives in PlayerMotion.cpp, contacts and recovery in PlayerContacts.cpp.
#pragma once

#include <vector>

#include "platform/Engine.hpp"
#include "submarine/PlayerEnums.hpp"

namespace korvana {

class GUIManager;
class LevelManager;

class PlayerManager : public ComponentOf<PlayerManager> {
  public:
    static constexpr const char* kTypeName = "PlayerManager";

    LevelManager* levelManager = nullptr;
    GUIManager* guiManager = nullptr;
    GameObject* fan = nullptr;
    GameObject* helicopterfan = nullptr;
    std::vector<const Sprite*> subTextures;  // 2k wreck, 2k+1 intact hull of submarine k
    SpriteRenderer* subRenderer = nullptr;
    GameObject* extraSpeedFront = nullptr;
    GameObject* extraSpeedTail = nullptr;
    GameObject* shield = nullptr;
    // The band the submarine moves in, as heights in world units: despite the names,
    // minDepth is its top and maxDepth its bottom (maxDepth < minDepth).
    float minDepth = 3.5f;
    float maxDepth = -3.2f;
    // Tilt in degrees at a vertical speed of maxVerticalSpeed units per second.
    float maxRotation = 25;
    // Despite the name, no cap in open water: the climb and dive acceleration in world units
    // per second squared. Within depthEdge of the top or bottom the vertical speed is held to
    // maxVerticalSpeed * (distance left) / depthEdge.
    float maxVerticalSpeed = 12;
    float depthEdge = 1;  // world units: how far from the top and bottom the braking starts
    ParticleEffect* smoke = nullptr;
    ParticleEffect* bubbles = nullptr;
    ParticleEffect* reviveParticle = nullptr;
    PolygonCollider2D* normalCollider = nullptr;
    CircleCollider2D* shieldCollider = nullptr;
    PlayerStatus playerStatus = PlayerStatus::Idle;
    PlayerState playerState = PlayerState::Disabled;
    PlayerVulnerability playerVulnerability = PlayerVulnerability::Disabled;
    PowerupUsage powerupUsage = PowerupUsage::Disabled;
    int currentSkinID = 0;
    float speed = 0;
    float newSpeed = 0;
    float rotationDiv = 1;
    Vec3 newRotation{0, 0, 0};
    float distanceToMax = 0;
    float distanceToMin = 0;
    Vec2 startingPos{0, 0};

    // Motion (PlayerMotion.cpp)
    void UpdateInput(bool inputActive);
    void SetPauseState(bool pauseState);
    void Reset();
    void EnableSubmarine();
    void DisableSmoke();

    // Contacts and recovery (PlayerContacts.cpp)
    void RaiseShield();
    void CollapseShield();
    void Revive();
    void ChangeSkin(int id);
    void ActivateExtraSpeed();
    void DisableExtraSpeed();
    bool CanUsePowerup() const;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    void CalculateDistances();
    void CalculateMovement();
    void MoveAndRotate();
    void Sink();
    // The soft edges: the rise may not exceed `bound`, the dive may not be faster than it.
    void LimitRise(float bound);
    void LimitDive(float bound);
    void ApplyTopRule(float y);
    void ApplyBottomRule(float y);
    float Height() const;
    void SetOrientation();

    // A skin id read from a tampered profile may be anything; sprites are indexed only with
    // ids the sprite list has, anything else shows submarine 0.
    int SkinIndex(int id) const;
    int ProfileSkin() const;
    const Sprite* HullSprite(int id) const;
    const Sprite* WreckSprite(int id) const;
    void ShowSprite(const Sprite* sprite);
    // The propeller spins and, on submarine 1, the rotor shows while the submarine moves.
    void SpinFans();
    ClipPlayer* FanClip() const;
    void TakeObstacle(GameObject& obstacle);
    // The bubble's collider while shielded, the hull's otherwise; never both.
    void UseShieldCollider(bool shielded);
    Routine EnableVulnerability(float time);
    Routine ReviveProcess();
};

}  // namespace korvana
