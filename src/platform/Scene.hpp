// The scene: every object of one game, the context its scripts reach (time, random, log,
// assets, audio, services, profile...), and the frame loop.
//
// One frame, in this order, on every backend (Scene::Step, then the backend draws, then
// Scene::EndFrame):
//   1. time advances by the frame's delta;
//   2. input: queued pointer events go to the interface element under the pointer (buttons
//      are clicked on release over the button they were pressed on);
//   3. Start for components that have not started yet;
//   4. Update of every enabled component of an active object, in creation order;
//   5. timed routines waiting for the next frame or for a time now reached take one step
//      (one started earlier in this frame has had its first step and waits for the next);
//   6. Animate: animators, clip players and particle effects move what is drawn;
//   7. contacts: overlaps found in this frame are collected first and then handed out as
//      trigger-enter events, so that no handler changes the world in the middle of the test;
//   8. (backend) the frame is drawn;
//   9. EndFrame: routines waiting for the end of the frame take one step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/InputObserver.hpp"
#include "platform/PassList.hpp"
#include "platform/Random.hpp"
#include "platform/Routine.hpp"

namespace korvana {

class AssetCatalog;
class AudioOutput;
class Camera;
class Collider2D;
class Log;
class PreferencesStore;
struct Services;

// The kinds of component the renderer draws from the world.
enum class DrawnKind : unsigned char { Sprite, Particles, Text };

struct FrameTime {
    float deltaTime = 0;  // seconds of the current frame
    double time = 0;      // seconds since the scene started
    int64_t frameCount = 0;
};

struct ScreenInfo {
    int width = 1280;
    int height = 720;
    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

struct Application {
    int targetFrameRate = -1;
    bool quitRequested = false;
    // A short buzz asked for (milliseconds); a backend with a vibrator takes it and sets 0.
    int vibrateMilliseconds = 0;
};

struct SceneEnvironment {
    AssetCatalog& assets;
    Log& log;
    AudioOutput& audio;
    Services& services;
    PreferencesStore& preferences;
    uint32_t seed = 1;
};

class Scene {
  public:
    explicit Scene(SceneEnvironment env);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies an object with its components and children (the copy's Awake runs at once).
    GameObject& Instantiate(const GameObject& original, GameObject* parent);
    // An object by path of names from the roots: "World/Layers/Coins".
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    template <class T>
    T* FindComponent() const {
        for (const auto& o : objects_) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }

    // ---- context shared by the scripts of this game (one of each kind).
    template <class T>
    void Provide(T* value) {
        for (auto& entry : context_) {
            if (entry.key == TypeKey<T>()) {
                entry.value = value;
                return;
            }
        }
        context_.push_back({TypeKey<T>(), value});
    }
    template <class T>
    T* Get() const {
        for (const auto& entry : context_) {
            if (entry.key == TypeKey<T>())
                return static_cast<T*>(entry.value);
        }
        return nullptr;
    }

    AssetCatalog& Assets() const { return env_.assets; }
    Log& GetLog() const { return env_.log; }
    AudioOutput& Audio() const { return env_.audio; }
    Services& GetServices() const { return env_.services; }
    PreferencesStore& Preferences() const { return env_.preferences; }
    Random& GetRandom() { return random_; }
    // Visual-only randomness (particles), so that effects never change the game's sequence.
    Random& EffectsRandom() { return effectsRandom_; }
    RoutineScheduler& Routines() { return routines_; }
    Input& GetInput() { return input_; }
    // At most one; null stops the observing.
    void Observe(InputObserver* observer) { observer_ = observer; }
    InputObserver* Observer() const { return observer_; }
    const FrameTime& Time() const { return time_; }
    ScreenInfo screen;
    Application application;
    Camera* mainCamera = nullptr;

    // Sorting layers by name, in drawing order (the scene file lists them).
    std::vector<std::string> sortingLayers{"Default"};
    int SortingLayerIndex(std::string_view name) const;

    // ---- life
    // Runs Awake for every component in set-up order (stable within one order), then
    // OnEnable for those on active objects, then logs each reference the scene left unset.
    // Called once, after loading.
    void Build();
    bool Built() const { return built_; }
    void Step(float dt);
    void EndFrame();

    // Colliders register themselves so that the contact pass needs no search.
    void RegisterCollider(Collider2D* collider);
    void UnregisterCollider(Collider2D* collider);

    // The sprite renderers, particle effects or world texts of active objects, in creation
    // order: kept as objects are switched on and off, so that a frame's draw list passes by
    // none of the many that sit in pools.
    const PassList& Drawn(DrawnKind kind) const { return drawn_[static_cast<size_t>(kind)]; }

    // Internal: called by GameObject when a component's hierarchy state changes.
    void NotifyEnabled(Component& c, bool enabled);

  private:
    friend class GameObject;
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }
    struct ContextEntry {
        const void* key;
        void* value;
    };
    struct Contact {
        Collider2D* a;
        Collider2D* b;
    };
    GameObject& CopyTree(const GameObject& original, GameObject* parent,
                         std::vector<Component*>& created);
    void RunStarts();
    void RunUpdates();
    void RunAnimate(float dt);
    void RunContacts();
    void NoteAdded(Component& c);
    // Keeps the frame's lists right when a component's object is switched on or off.
    void NoteActivity(Component& c, bool active);

    SceneEnvironment env_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<ContextEntry> context_;
    Random random_;
    Random effectsRandom_;
    FrameTime time_;
    RoutineScheduler routines_;
    Input input_;
    InputObserver* observer_ = nullptr;
    bool built_ = false;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> live_;  // this frame's enabled colliders of active objects
    std::array<PassList, 3> drawn_;  // by DrawnKind
    // What waits to start, what updates and what animates, on active objects, in creation
    // order.
    PassList starts_;
    PassList updates_;
    PassList animates_;
    std::vector<Contact> touching_;
    std::vector<Contact> touchingNext_;
    std::vector<Contact> entered_;
};

}  // namespace korvana
