#include "presentation/AudioManager.hpp"

#include "flow/GameContext.hpp"

namespace korvana {

void AudioManager::DeclareFields(FieldVisitor& f) {
    f("musicPlayer", musicPlayer);
    f("effectPlayer", effectPlayer);
    f("menuClickClip", menuClickClip);
    f("missionCompleteClip", missionCompleteClip);
    f("coinCollectedClip", coinCollectedClip);
    f("explosionClip", explosionClip);
    f("powerupCollectedClip", powerupCollectedClip);
    f("powerupUsedClip", powerupUsedClip);
    f("reviveClip", reviveClip);
    f("eagleClip", eagleClip);
    f.State("audioEnabled", audioEnabled);
    // The single instance is kept by the scene, not by this object: shown in a dump, never
    // taken from a scene file.
    if (f.GetMode() == FieldVisitor::Mode::Dump) {
        AudioManager* instance = Instance(scene());
        f("instance", instance);
    }
}

void AudioManager::DeclareHandlers(HandlerTable& h) {
    h.Add("PlayMenuClick", &AudioManager::PlayMenuClick);
    h.Add("PlayMissionComplete", &AudioManager::PlayMissionComplete);
    h.Add("ChangeAudioState", &AudioManager::ChangeAudioState);
}

AudioManager* AudioManager::Instance(Scene& scene) {
    return scene.Get<AudioManager>();
}

// Only an exact 1 means sound on: a damaged or tampered value starts the game silent.
void AudioManager::Awake() {
    scene().Provide(this);
    audioEnabled = Profile(scene()).audioEnabled == 1;
    if (audioEnabled && musicPlayer)
        musicPlayer->Play();
}

void AudioManager::ChangeAudioState() {
    SaveManager& profile = Profile(scene());
    if (audioEnabled) {
        audioEnabled = false;
        profile.audioEnabled = 0;
        if (musicPlayer)
            musicPlayer->Stop();
        if (effectPlayer)
            effectPlayer->Stop();
    } else {
        audioEnabled = true;
        profile.audioEnabled = 1;
        if (musicPlayer)
            musicPlayer->Play();
    }
    profile.SaveData();
}

// One effect channel: a new effect cuts off the one still sounding.
void AudioManager::PlayEffect(const AudioClip* clip) {
    if (!clip || !audioEnabled || !effectPlayer)
        return;
    effectPlayer->clip = clip;
    effectPlayer->Play();
}

void AudioManager::PlayMenuClick() {
    PlayEffect(menuClickClip);
}
void AudioManager::PlayMissionComplete() {
    PlayEffect(missionCompleteClip);
}
void AudioManager::PlayCoinCollected() {
    PlayEffect(coinCollectedClip);
}
void AudioManager::PlayExplosion() {
    PlayEffect(explosionClip);
}
void AudioManager::PlayPowerupCollected() {
    PlayEffect(powerupCollectedClip);
}
void AudioManager::PlayPowerupUsed() {
    PlayEffect(powerupUsedClip);
}
void AudioManager::PlayRevive() {
    PlayEffect(reviveClip);
}
void AudioManager::Playeagle() {
    PlayEffect(eagleClip);
}

}  // namespace korvana
