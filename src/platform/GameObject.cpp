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

Vec2 Transform::LocalToWorld(Vec2 p) const {
    const GameObject* go = &owner_;
    while (go) {
        const Transform& t = go->transform();
        p = Rotate({p.x * t.localScale.x, p.y * t.localScale.y}, t.localEulerAngles.z);
        p = {p.x + t.localPosition.x, p.y + t.localPosition.y};
        go = go->Parent();
    }
    return p;
}

Vec3 Transform::Position() const {
    float z = 0;
    for (const GameObject* go = &owner_; go; go = go->Parent())
        z += go->transform().localPosition.z;
    Vec2 p = owner_.Parent()
                 ? owner_.Parent()->transform().LocalToWorld({localPosition.x, localPosition.y})
                 : Vec2{localPosition.x, localPosition.y};
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* parent = owner_.Parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    const Transform& pt = parent->transform();
    Vec3 origin = pt.Position();
    Vec2 d{world.x - origin.x, world.y - origin.y};
    d = Rotate(d, -pt.WorldRotationZ());
    Vec2 s = pt.LossyScale();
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
    component->gameObject_ = this;
    component->started_ = false;
    components_.push_back(std::move(component));
    scene_.NoteAdded(*components_.back(), static_cast<int>(components_.size()) - 1);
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
        if (scene_.Built()) {
            for (auto& c : components_)
                scene_.NotifyEnabled(*c, now);
        }
    }
    for (GameObject* child : children_)
        child->RefreshHierarchyState(activeInHierarchy_);
}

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
