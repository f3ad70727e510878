/*
 * Simulates a capped pool of particles, fed by a burst on starting and by a steady rate while
 * running. Awake must come first, since it sizes the pool and looks up the sorting layer. Each
 * Animate call emits what is due, then moves and ages every particle and removes the expired.
 * Emission and particle life are separate: stopping ends new particles, but those alive play out.
 */
#include "platform/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Scene.hpp"
#include "platform/Trigonometry.hpp"

namespace korvana {

void ParticleEffect::DeclareFields(FieldVisitor& f) {
    f("sprite", sprite);
    f("maxParticles", maxParticles);
    f("rate", rate);
    f("burst", burst);
    f("looping", looping);
    f("duration", duration);
    f("lifetime", lifetime);
    f("speed", speed);
    f("angle", angle);
    f("gravity", gravity);
    f("drag", drag);
    f("spawnRadius", spawnRadius);
    f("size", size);
    f("startColor", startColor);
    f("endColor", endColor);
    f("playOnAwake", playOnAwake);
    f("worldSpace", worldSpace);
    f("emission", emission_);
    f("sortingLayer", sortingLayer);
    f("sortingOrder", sortingOrder);
}

void ParticleEffect::Awake() {
    // A negative count would become a huge size in the reserve below.
    maxParticles = std::max(0, maxParticles);
    particles_.clear();
    particles_.reserve(static_cast<size_t>(maxParticles));
    layerIndex_ = scene().SortingLayerIndex(sortingLayer);
    if (playOnAwake)
        Play();
}

void ParticleEffect::Play() {
    // Resuming keeps the elapsed time and emits no second burst.
    if (playing_ && paused_) {
        paused_ = false;
        return;
    }
    // A finished one-shot may start again; its surviving particles stay and count against
    // maxParticles.
    if (playing_ && !finished_)
        return;
    playing_ = true;
    paused_ = false;
    finished_ = false;
    elapsed_ = 0;
    pending_ = 0;
    Emit(burst);
}

void ParticleEffect::Pause() {
    if (playing_)
        paused_ = true;
}

// Also lifts a pause, so the remaining particles go on ageing instead of freezing.
void ParticleEffect::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    Random& rnd = scene().EffectsRandom();
    // Local particles start around zero and get the object's position only when drawn, so they
    // follow it; world ones stay where they were born.
    Vec3 origin = worldSpace ? gameObject().transform().Position() : Vec3{};
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float a = rnd.Range(angle.x, angle.y) * kDegToRad;
        float v = rnd.Range(speed.x, speed.y);
        float r = spawnRadius > 0 ? rnd.Range(0.0f, spawnRadius) : 0.0f;
        float ra = rnd.Range(0.0f, 6.2831853f);
        const SinCosPair heading = SinCos(a), place = SinCos(ra);
        particles_.push_back(
            {{origin.x + static_cast<float>(place.cos) * r,
              origin.y + static_cast<float>(place.sin) * r},
             {static_cast<float>(heading.cos) * v, static_cast<float>(heading.sin) * v},
             0,
             rnd.Range(lifetime.x, lifetime.y),
             rnd.Range(-90.0f, 90.0f),
             rnd.Range(0.0f, 360.0f)});
    }
}

void ParticleEffect::Animate(float dt) {
    if (paused_)
        return;
    if (playing_ && !finished_) {
        elapsed_ += dt;
        // The frame that reaches the duration emits nothing from the rate.
        if (!looping && elapsed_ >= duration)
            finished_ = true;
        if (emission_ && !finished_) {
            // The fraction carries over: rate 30 with dt 0.05 gives 1.5, so one particle now and
            // 0.5 kept for the next frame.
            pending_ += rate * dt;
            int whole = static_cast<int>(pending_);
            pending_ -= static_cast<float>(whole);
            Emit(whole);
        }
    }
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; the floor at zero stops a long frame from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace korvana

namespace korvana {

Vec2 ParticleEffect::DrawPosition(const Particle& p) const {
    if (worldSpace)
        return p.position;
    Vec3 o = gameObject().transform().Position();
    return {o.x + p.position.x, o.y + p.position.y};
}

}  // namespace korvana
