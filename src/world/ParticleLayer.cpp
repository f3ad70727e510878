#include "world/ParticleLayer.hpp"

#include "flow/Progress.hpp"
#include "world/Pool.hpp"

namespace korvana {
namespace {

constexpr const char* kCoinEffect = "CoinParticle";
constexpr const char* kExplosionEffect = "ExplosionParticle";
constexpr float kEffectLife = 2;
// Free effects wait off screen, left of the picture.
constexpr float kParkedX = -12;

}  // namespace

void ParticleLayer::Awake() {
    paused = true;
    speedMultiplier = 1;
    CollectChildren(container, inactive, activeElements);
}

// Effects drift with the world; they end by time, not by place.
void ParticleLayer::Update() {
    if (paused)
        return;
    DriftLeft(activeElements, startingSpeed * speedMultiplier * scene().Time().deltaTime);
}

void ParticleLayer::AddCoinParticle(Vec2 position) {
    AddOfKind(kCoinEffect, coinPrefab, position);
}

void ParticleLayer::AddExplosion(Vec2 position) {
    AddOfKind(kExplosionEffect, explosionPrefab, position);
}

// The kind of an effect is its name; a new copy is made only when every effect of the kind
// is playing, so the pool settles at the most that ever play at once.
void ParticleLayer::AddOfKind(const char* name, GameObject* prefab, Vec2 position) {
    GameObject* effect = nullptr;
    for (GameObject* candidate : inactive) {
        if (candidate->name == name) {
            effect = candidate;
            break;
        }
    }
    if (!effect)
        effect = SpawnNewParticle(prefab);
    if (effect)
        AddElement(effect, position);
}

// The copy lives under this layer until the scene ends, named like its template so that
// later searches by name find it. Without a template there is no effect to show.
GameObject* ParticleLayer::SpawnNewParticle(GameObject* prefab) {
    if (!prefab)
        return nullptr;
    GameObject& copy = scene().Instantiate(*prefab, &gameObject());
    copy.name = prefab->name;
    inactive.push_back(&copy);
    return &copy;
}

void ParticleLayer::AddElement(GameObject* item, Vec2 pos) {
    item->transform().SetPosition({pos.x, pos.y, 0});
    item->SetActive(true);
    MoveElement(inactive, activeElements, item);
    scene().Routines().Start(this, PlayParticle(item, kEffectLife));
}

void ParticleLayer::RemoveElement(GameObject* item) {
    Vec3 p = item->transform().Position();
    item->transform().SetPosition({kParkedX, p.y, 0});
    MoveElement(activeElements, inactive, item);
    item->SetActive(false);
}

void ParticleLayer::Reset() {
    paused = true;
    scene().Routines().StopAll(this);
    while (!activeElements.empty())
        RemoveElement(activeElements.front());
}

// The life counts unpaused time only; the layer's pause holds the countdown and the drift,
// not the particles' own animation. An effect object without a particle effect still takes
// its turn, showing nothing.
Routine ParticleLayer::PlayParticle(GameObject* particle, float time) {
    ParticleEffect* effect = particle->GetComponent<ParticleEffect>();
    if (effect)
        effect->Play();
    Progress progress(time);
    while (!progress.Done()) {
        if (!paused)
            progress.Advance(scene().Time().deltaTime);
        co_await NextFrame{};
    }
    if (effect) {
        effect->Stop();
        effect->Clear();
    }
    RemoveElement(particle);
}

void ParticleLayer::DeclareFields(FieldVisitor& f) {
    f.Ref("container", container);
    f.Ref("coinPrefab", coinPrefab);
    f.Ref("explosionPrefab", explosionPrefab);
    f("startingSpeed", startingSpeed);
    f.State("activeElements", activeElements);
    f.State("inactive", inactive);
    f.State("speedMultiplier", speedMultiplier);
    f.State("paused", paused);
}

}  // namespace korvana
