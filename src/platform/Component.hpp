// Components hang on scene objects. Scripts (the game's classes) and the engine's own parts
// (renderers, colliders, animators...) are all components; they differ only in which hooks
// they override. The hooks, and when the scene calls them:
//   Awake        once, when the scene is built (in set-up order, see Scene::Build)
//   OnEnable     when the component's object becomes active in the hierarchy (and at build)
//   OnDisable    when it stops being active
//   Start        once, before the first Update the component gets
//   Update       every frame while enabled and active
//   Animate      every frame after the routines, for engine parts that move what is drawn
//   OnTriggerEnter2D  when a collider of this object starts touching another
//   OnPointerDown / OnPointerUp  pointer events on this object's interface rectangle
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

namespace korvana {

class Collider2D;
class FieldVisitor;
class GameObject;
class HandlerTable;
class PassList;
class Scene;

class Component {
  public:
    virtual ~Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Scene& scene() const;
    // Its place among its object's components: after the object's creation index, what orders
    // components by creation.
    int Slot() const { return slot_; }

    virtual std::string_view TypeName() const = 0;
    // One address per concrete class: comparing it finds a component of a final class far
    // more cheaply than a cast (the draw list asks every interface element for its parts
    // each frame). Kept in the component, so that asking costs no call.
    const void* TypeKey() const { return typeKey_; }
    // Whether the component is of the class whose `kTypeName` is at `key`, or of one derived
    // from it.
    virtual bool IsKind(const void* /*key*/) const { return false; }
    // The component as a T, or null. The page is built without run-time type information, so
    // no dynamic_cast: a final class is told by its key, a class others extend by IsKind.
    template <class T>
    T* As() {
        if constexpr (std::is_final_v<T>)
            return TypeKey() == &T::kTypeName ? static_cast<T*>(this) : nullptr;
        else
            return IsKind(&T::kTypeName) ? static_cast<T*>(this) : nullptr;
    }
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Every field a scene file may set and a dump prints, declared once.
    virtual void DeclareFields(FieldVisitor&) {}
    // Handlers that the scene's buttons may be bound to.
    virtual void DeclareHandlers(HandlerTable&) {}
    // Lower runs earlier at build; scripts whose Awake others depend on override it.
    virtual int SetupOrder() const { return 0; }

    // The per-frame passes a class takes part in: the scene lists a component only for the
    // hooks its class overrides (a start gates the first update, so updating needs starting).
    enum Pass : unsigned { kStarts = 1, kUpdates = 2, kAnimates = 4 };
    virtual unsigned Passes() const { return kStarts | kUpdates | kAnimates; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void Animate(float /*dt*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

    bool enabled = true;

  protected:
    const void* typeKey_ = nullptr;  // set by ComponentOf

  private:
    friend class GameObject;
    friend class PassList;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    int slot_ = 0;  // its place among its object's components
    bool started_ = false;
};

// A class that other components extend without being one a scene makes (every collider's
// shape, every mission kind): its own `kTypeName` is the key As<T>() finds all of them by.
template <class Self>
class ComponentKind : public Component {
  public:
    bool IsKind(const void* key) const override { return key == &Self::kTypeName; }
};

// CRTP helper: gives a component its type name and a copying Clone.
//   class Coin : public ComponentOf<Coin> { public: static constexpr auto kTypeName = "Coin"; };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    // A class built on another's ComponentOf takes its own key last.
    ComponentOf() { this->typeKey_ = &Derived::kTypeName; }
    std::string_view TypeName() const override { return Derived::kTypeName; }
    bool IsKind(const void* key) const override {
        return key == &Derived::kTypeName || Base::IsKind(key);
    }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned Passes() const override {
        // A hook the class leaves alone is still Component's own: its member pointer says so.
        constexpr bool starts = !std::is_same_v<decltype(&Derived::Start), void (Component::*)()>;
        constexpr bool updates = !std::is_same_v<decltype(&Derived::Update), void (Component::*)()>;
        constexpr bool animates =
            !std::is_same_v<decltype(&Derived::Animate), void (Component::*)(float)>;
        return (starts || updates ? Component::kStarts : 0u) |
               (updates ? Component::kUpdates : 0u) | (animates ? Component::kAnimates : 0u);
    }
};

}  // namespace korvana
