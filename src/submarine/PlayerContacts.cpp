// The submarine's contacts with the world, the shield and the grace after it, the revive,
// the hull looks and the extra-speed look.
#include <cmath>

#include "flow/FunctionLibrary.hpp"
#include "flow/GameContext.hpp"
#include "flow/LevelManager.hpp"
#include "flow/Progress.hpp"
#include "interface/GUIManager.hpp"
#include "presentation/AudioManager.hpp"
#include "submarine/PlayerManager.hpp"
#include "world/ElementParts.hpp"

namespace korvana {
namespace {

constexpr float kShieldSeconds = 0.25f;
constexpr Vec2 kShieldRaised{1, 1};
constexpr Vec2 kShieldCollapsed{0, 0};
// After a shield breaks (or extra speed ends) the submarine stays harmless this long.
constexpr float kGraceSeconds = 0.3f;
constexpr float kReviveRiseSeconds = 0.5f;
constexpr float kReviveStepSeconds = 0.5f;

}  // namespace

int PlayerManager::SkinIndex(int id) const {
    const int submarines = static_cast<int>(subTextures.size() / 2);
    return id >= 0 && id < submarines ? id : 0;
}

int PlayerManager::ProfileSkin() const {
    return SkinIndex(Profile(scene()).currentSkinID);
}

const Sprite* PlayerManager::HullSprite(int id) const {
    const size_t index = 2 * static_cast<size_t>(SkinIndex(id)) + 1;
    return index < subTextures.size() ? subTextures[index] : nullptr;
}

const Sprite* PlayerManager::WreckSprite(int id) const {
    const size_t index = 2 * static_cast<size_t>(SkinIndex(id));
    return index < subTextures.size() ? subTextures[index] : nullptr;
}

void PlayerManager::ShowSprite(const Sprite* sprite) {
    if (subRenderer && sprite)
        subRenderer->sprite = sprite;
}

ClipPlayer* PlayerManager::FanClip() const {
    return fan ? fan->GetComponent<ClipPlayer>() : nullptr;
}

void PlayerManager::SpinFans() {
    if (ClipPlayer* clip = FanClip())
        clip->Play("fan");
    if (helicopterfan && ProfileSkin() == 1)
        helicopterfan->SetActive(true);
}

// Coins and pickups are taken in every status, sinking and crashed included.
void PlayerManager::OnTriggerEnter2D(Collider2D& other) {
    GameObject& element = other.gameObject();
    AudioManager* audio = AudioManager::Instance(scene());
    if (element.tag == "Coin") {
        if (levelManager)
            levelManager->CoinCollected(Position2D(element));
        SetRendererAndCollider(element, false);
        if (audio)
            audio->PlayCoinCollected();
    } else if (element.tag == "Obstacle") {
        TakeObstacle(element);
    } else if (element.tag == "Powerup") {
        SetRendererAndCollider(element, false);
        SetChildActive(element, "Trail", false);
        if (audio)
            audio->PlayPowerupCollected();
        if (levelManager)
            levelManager->PowerupPickup(element.name);
    }
}

// Every obstacle met is destroyed and reported; what it does to the submarine depends on
// the vulnerability that the previous contacts of this frame left.
void PlayerManager::TakeObstacle(GameObject& obstacle) {
    if (levelManager)
        levelManager->Collision(obstacle.name, Position2D(obstacle));
    SetRendererAndCollider(obstacle, false);
    if (AudioManager* audio = AudioManager::Instance(scene()))
        audio->PlayExplosion();
    if (ClipPlayer* clip = FanClip())
        clip->Stop("fan");
    if (helicopterfan)
        helicopterfan->SetActive(false);
    if (obstacle.name == "Torpedo")
        SetChildActive(obstacle, "TorpedoFire", false);

    switch (playerVulnerability) {
        case PlayerVulnerability::Shielded:
            CollapseShield();
            if (guiManager)
                guiManager->ShowAvailablePowerups();
            break;
        case PlayerVulnerability::Enabled:
            playerVulnerability = PlayerVulnerability::Disabled;
            powerupUsage = PowerupUsage::Disabled;
            playerStatus = PlayerStatus::Sinking;
            ShowSprite(WreckSprite(currentSkinID));
            if (bubbles)
                bubbles->Stop();
            break;
        case PlayerVulnerability::Disabled:
            break;
    }
}

void PlayerManager::UseShieldCollider(bool shielded) {
    if (normalCollider)
        normalCollider->enabled = !shielded;
    if (shieldCollider)
        shieldCollider->enabled = shielded;
}

void PlayerManager::RaiseShield() {
    playerVulnerability = PlayerVulnerability::Shielded;
    UseShieldCollider(true);
    scene().Routines().Start(this, FunctionLibrary::ScaleTo(shield, kShieldRaised, kShieldSeconds));
}

void PlayerManager::CollapseShield() {
    playerVulnerability = PlayerVulnerability::Disabled;
    UseShieldCollider(false);
    scene().Routines().Start(this,
                             FunctionLibrary::ScaleTo(shield, kShieldCollapsed, kShieldSeconds));
    scene().Routines().Start(this, EnableVulnerability(kGraceSeconds));
}

// The grace counts only unpaused play. It ends in `Enabled` whatever happened meanwhile, so
// a shield raised during the grace is overridden when the grace runs out.
Routine PlayerManager::EnableVulnerability(float time) {
    Progress progress(time);
    while (!progress.Done()) {
        if (playerState == PlayerState::Enabled)
            progress.Advance(scene().Time().deltaTime);
        co_await NextFrame{};
    }
    playerVulnerability = PlayerVulnerability::Enabled;
}

void PlayerManager::Revive() {
    scene().Routines().Start(this, ReviveProcess(), "ReviveProcess");
}

// The wreck rises back to the bottom of the band, waits there vulnerable, and only then may
// powerups be used again.
Routine PlayerManager::ReviveProcess() {
    ShowSprite(HullSprite(currentSkinID));
    if (reviveParticle)
        reviveParticle->Play();
    SpinFans();
    newRotation = {0, 0, 0};
    SetOrientation();
    const float rise = std::fabs(Height() - maxDepth);
    scene().Routines().Start(
        this, FunctionLibrary::MoveElementBy(&gameObject(), {0, rise}, kReviveRiseSeconds));
    co_await WaitSeconds{kReviveStepSeconds};

    playerStatus = PlayerStatus::Idle;
    playerState = PlayerState::Enabled;
    playerVulnerability = PlayerVulnerability::Enabled;
    if (bubbles)
        bubbles->Play();
    co_await WaitSeconds{kReviveStepSeconds};

    powerupUsage = PowerupUsage::Enabled;
    if (reviveParticle)
        reviveParticle->Clear();
}

// A wreck keeps its wreck sprite; the new hull shows from the next reset or revive.
void PlayerManager::ChangeSkin(int id) {
    currentSkinID = id;
    if (playerStatus != PlayerStatus::Crashed)
        ShowSprite(HullSprite(id));
}

void PlayerManager::ActivateExtraSpeed() {
    if (extraSpeedFront)
        extraSpeedFront->SetActive(true);
    if (extraSpeedTail)
        extraSpeedTail->SetActive(true);
    playerVulnerability = PlayerVulnerability::Disabled;
    powerupUsage = PowerupUsage::Disabled;
}

void PlayerManager::DisableExtraSpeed() {
    if (extraSpeedFront)
        extraSpeedFront->SetActive(false);
    if (extraSpeedTail)
        extraSpeedTail->SetActive(false);
    CollapseShield();
    powerupUsage = PowerupUsage::Enabled;
}

bool PlayerManager::CanUsePowerup() const {
    return playerState == PlayerState::Enabled && powerupUsage == PowerupUsage::Enabled;
}

}  // namespace korvana
