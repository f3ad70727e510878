/*
 * Places objects in the world and keeps the hierarchy's active state. World values are computed on
 * demand by walking from an object up through its parents, with nothing cached, so a changed local
 * value counts at the next call. The active state is stored instead: SetActive and SetParent push
 * a change down the subtree through RefreshHierarchyState, which tells the scene about the
 * components of the objects that flip.
 */
#include "platform/GameObject.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Component.hpp"
#include "platform/Scene.hpp"

namespace korvana {

Scene& Component::scene() const {
    return gameObject_->GetScene();
}

// ---------------------------------------------------------------- Transform

namespace {

// One level of the chain, applied to a point: scale, turn, then move.
Vec2 ApplyLevel(const Transform& t, const Rotation& turn, Vec2 p) {
    // With scale (2, 2), no turn and position (5, 0), the point (1, 1) becomes (2, 2), then (7,
    // 2).
    p = turn({p.x * t.localScale.x, p.y * t.localScale.y});
    return {p.x + t.localPosition.x, p.y + t.localPosition.y};
}

}  // namespace

Vec2 Transform::LocalToWorld(Vec2 p) const {
    LocalToWorld(std::span<Vec2>(&p, 1));
    return p;
}

void Transform::LocalToWorld(std::span<Vec2> points) const {
    for (const GameObject* go = &owner_; go; go = go->Parent()) {
        const Transform& t = go->transform();
        const Rotation turn(t.localEulerAngles.z);
        for (Vec2& p : points)
            p = ApplyLevel(t, turn, p);
    }
}

WorldPose Transform::World() const {
    // Kept in locals while walking: the result in memory would be stored back at every level.
    Vec2 p{localPosition.x, localPosition.y};
    float z = 0, rotation = 0;
    Vec2 scale{1, 1};
    const GameObject* go = &owner_;
    // `localPosition` is already in the parent's space, so this object's own scale and turn go
    // into the totals but are not applied to `p`.
    for (const Transform* t = this;;) {
        z += t->localPosition.z;
        rotation += t->localEulerAngles.z;
        scale = {scale.x * t->localScale.x, scale.y * t->localScale.y};
        go = go->Parent();
        if (!go)
            break;
        t = &go->transform();
        p = ApplyLevel(*t, Rotation(t->localEulerAngles.z), p);
    }
    return {{p.x, p.y, z}, rotation, scale};
}

Vec3 Transform::Position() const {
    return World().position;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_.Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const WorldPose frame = parent->transform().World();
    const Vec3 origin = frame.position;
    // Undoes the parent's pose in reverse order: move, turn, scale. With a parent at x 10, scale 2
    // and no turn, world x 14 gives 4, then local x 2.
    Vec2 d{world.x - origin.x, world.y - origin.y};
    d = Rotate(d, -frame.rotationZ);
    const Vec2 s = frame.scale;
    // An axis scaled to 0 cannot be divided back, so its local coordinate becomes 0.
    localPosition = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, world.z - origin.z};
}

float Transform::WorldRotationZ() const {
    float r = 0;
    for (const GameObject* go = &owner_; go; go = go->Parent())
        r += go->transform().localEulerAngles.z;
    return r;
}

Vec2 Transform::LossyScale() const {
    Vec2 s{1, 1};
    for (const GameObject* go = &owner_; go; go = go->Parent()) {
        s.x *= go->transform().localScale.x;
        s.y *= go->transform().localScale.y;
    }
    return s;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene& scene, std::string n, int creationIndex)
    : name(std::move(n)), scene_(scene), transform_(*this), creationIndex_(creationIndex) {}

GameObject::~GameObject() = default;

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Set before NoteAdded, so the scene is handed a component that already knows its object and
    // its index in components_.
    component->gameObject_ = this;
    component->slot_ = static_cast<int>(components_.size());
    component->started_ = false;
    components_.push_back(std::move(component));
    scene_.NoteAdded(*components_.back());
    return *components_.back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshHierarchyState(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // The frame's lists are right before any OnEnable or OnDisable runs.
        for (auto& c : components_)
            scene_.NoteActivity(*c, now);
        // Until the scene is built only its lists change; no component is notified.
        if (scene_.Built()) {
            for (auto& c : components_)
                scene_.NotifyEnabled(*c, now);
        }
    }
    // Children are visited even when nothing flipped here; one whose own flag is off stays
    // inactive whatever its parent does.
    for (GameObject* child : children_)
        child->RefreshHierarchyState(activeInHierarchy_);
}

// A null parent makes this a root. The local transform is kept, so the world pose follows the new
// parent.
void GameObject::SetParent(GameObject* parent) {
    if (parent_ == parent)
        return;
    auto& siblings = parent_ ? parent_->children_ : scene_.roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_.roots_).push_back(this);
    RefreshHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
    // An empty path gives this object itself. For "A/B" the first child named A is taken and B
    // sought only under it, with no return to a second A.
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : at->children_) {
            if (child->name == part) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

}  // namespace korvana
