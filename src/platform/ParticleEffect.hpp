// A particle effect: sprites born at the object's position, flying out, fading and growing
// over their life. Play starts (or resumes) it, Pause freezes it, Stop ends the emission and
// lets the living particles finish, Clear removes them at once. Emission can be switched off
// without stopping (the wreck's smoke). Particles live in world space, so a moving emitter
// leaves a trail. The particle store is made once, at build.
#pragma once

#include <vector>

#include "platform/Fields.hpp"
#include "platform/SpriteRenderer.hpp"

namespace korvana {

class ParticleEffect final : public ComponentOf<ParticleEffect> {
  public:
    static constexpr const char* kTypeName = "ParticleEffect";

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float life;
        float spin;
        float rotation;
    };

    // Authored look and motion.
    const Sprite* sprite = nullptr;
    int maxParticles = 32;
    float rate = 10;      // particles per second while emitting
    int burst = 0;        // particles at once when play starts
    bool looping = true;  // emit for as long as it plays, else for `duration`
    float duration = 1;
    Vec2 lifetime{0.5f, 1};  // seconds, min and max
    Vec2 speed{0.5f, 1};     // units per second, min and max
    Vec2 angle{0, 360};      // launch direction in degrees, min and max
    float gravity = 0;       // units per second squared, upwards positive
    float drag = 0;          // velocity lost per second, as a fraction
    float spawnRadius = 0;
    Vec2 size{0.2f, 0.4f};  // world size at birth and at death
    Color startColor{};
    Color endColor{1, 1, 1, 0};
    bool playOnAwake = false;
    // World-space particles stay where they were born (a trail); local ones travel with the
    // emitter (an effect carried along by the world).
    bool worldSpace = true;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void Play();
    void Pause();
    void Stop();
    void Clear();
    void SetEmission(bool on) { emission_ = on; }
    bool EmissionEnabled() const { return emission_; }
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return playing_ && !paused_ && emission_ && !finished_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where a particle is drawn, in world space.
    Vec2 DrawPosition(const Particle& p) const;
    int SortingLayerIndex() const { return layerIndex_; }

    void DeclareFields(FieldVisitor& f) override;
    void Awake() override;
    void Animate(float dt) override;

  private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emission_ = true;
    bool finished_ = false;  // a non-looping effect past its duration
    float elapsed_ = 0;
    float pending_ = 0;  // fractional particles owed to the emission rate
    int layerIndex_ = 0;
};

}  // namespace korvana
