// The single sound controller: one music source, one effect channel (an effect still
// sounding is cut off by the next), the eight effects, and the sound switch kept in the
// profile. Everyone reaches it through Instance(scene); every use is guarded.
#pragma once

#include "platform/Engine.hpp"

namespace korvana {

class AudioManager : public ComponentOf<AudioManager> {
  public:
    static constexpr const char* kTypeName = "AudioManager";

    AudioSource* musicPlayer = nullptr;
    AudioSource* effectPlayer = nullptr;
    const AudioClip* menuClickClip = nullptr;
    const AudioClip* missionCompleteClip = nullptr;
    const AudioClip* coinCollectedClip = nullptr;
    const AudioClip* explosionClip = nullptr;
    const AudioClip* powerupCollectedClip = nullptr;
    const AudioClip* powerupUsedClip = nullptr;
    const AudioClip* reviveClip = nullptr;
    const AudioClip* eagleClip = nullptr;
    bool audioEnabled = false;

    // The instance registered at set-up, or null if the scene has none.
    static AudioManager* Instance(Scene& scene);

    void ChangeAudioState();
    void PlayMenuClick();
    void PlayMissionComplete();
    void PlayCoinCollected();
    void PlayExplosion();
    void PlayPowerupCollected();
    void PlayPowerupUsed();
    void PlayRevive();
    void Playeagle();

    // After the profile is loaded, before the interface reads the switch.
    int SetupOrder() const override { return -50; }
    void Awake() override;
    void DeclareFields(FieldVisitor& f) override;
    void DeclareHandlers(HandlerTable& h) override;

  private:
    void PlayEffect(const AudioClip* clip);
};

}  // namespace korvana
