// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform and
// the components hanging on it. The scene owns every object; everything else holds pointers.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace korvana {

class Component;
class GameObject;
class Scene;

// Where an object stands in the world, with the rotation about z and the scale it inherits.
struct WorldPose {
    Vec3 position;
    float rotationZ;
    Vec2 scale;
};

// Local position, Euler rotation (degrees) and scale, relative to the parent. World values
// combine the chain in 2D: scale, then rotation about z, then translation; world z is the sum.
// Each walks the chain once, level by level in the same order of operations, so every way of
// asking gives the same floats (replays rely on it).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees and the world scale (x, y) as products up the chain.
    float WorldRotationZ() const;
    Vec2 LossyScale() const;
    // Position, rotation and scale at once.
    WorldPose World() const;
    // Maps a point, or many in place, from this object's local space to world space.
    Vec2 LocalToWorld(Vec2 local) const;
    void LocalToWorld(std::span<Vec2> points) const;

  private:
    GameObject& owner_;
};

class GameObject {
  public:
    GameObject(Scene& scene, std::string name, int creationIndex);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    Scene& GetScene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    int CreationIndex() const { return creationIndex_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Changes the own flag; components of the objects whose hierarchy state flips get
    // OnEnable/OnDisable, in hierarchy order.
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    void SetParent(GameObject* parent);
    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    std::string Path() const;

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = c->template As<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

  private:
    friend class Scene;
    void RefreshHierarchyState(bool parentActive);

    Scene& scene_;
    Transform transform_;
    int creationIndex_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>())
        return t;
    for (GameObject* child : children_) {
        if (auto* t = child->GetComponentInChildren<T>())
            return t;
    }
    return nullptr;
}

}  // namespace korvana
