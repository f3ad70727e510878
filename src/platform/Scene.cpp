/*
 * Owns a scene's objects and clock and drives their components frame by frame. Build wakes what
 * has been created so far; from then on Instantiate wakes its own copies, and a frame is a Step
 * followed by an EndFrame. Components sit in a sorted list for each pass they take part in, kept
 * current by NoteAdded and NoteActivity, so a pass walks only active objects. Step moves the clock
 * first, then runs input, starts, updates, routines, animation and contacts, so contacts are
 * tested after the frame's other work.
 */
#include "platform/Scene.hpp"

#include <algorithm>
#include <optional>

#include "platform/Collider2D.hpp"
#include "platform/Component.hpp"
#include "platform/Fields.hpp"
#include "platform/ParticleEffect.hpp"
#include "platform/SpriteRenderer.hpp"
#include "platform/Ui.hpp"

namespace korvana {

// routines_ holds references to the clock and frame number, so it sees each Step's new values
// unasked. The two generators have separate state: drawing from one does not advance the other.
Scene::Scene(SceneEnvironment env)
    : env_(env),
      random_(env.seed),
      effectsRandom_(env.seed ^ 0x9e3779b9u),
      routines_(time_.time, time_.frameCount) {
    touching_.reserve(64);
    touchingNext_.reserve(64);
    entered_.reserve(64);
}

Scene::~Scene() {
    // Objects go while the collider list they unregister from still exists.
    objects_.clear();
}

int Scene::SortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name)
            return static_cast<int>(i);
    }
    // An unknown name falls back to 0, the same answer as for the first layer.
    return 0;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The creation index is the list's size before the push: the first object gets 0, the next 1.
    // The pass lists sort by it.
    objects_.push_back(
        std::make_unique<GameObject>(*this, std::move(name), static_cast<int>(objects_.size())));
    GameObject& go = *objects_.back();
    go.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&go);
    go.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return go;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name == head) {
            // The first root with a matching name decides: if the rest of the path is missing
            // below it, a later root of the same name is not tried.
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent,
                            std::vector<Component*>& created) {
    GameObject& copy = CreateObject(original.name, parent);
    copy.tag = original.tag;
    copy.transform().localPosition = original.transform().localPosition;
    copy.transform().localEulerAngles = original.transform().localEulerAngles;
    copy.transform().localScale = original.transform().localScale;
    copy.activeSelf_ = original.activeSelf_;
    // CreateObject looked only at the parent, so the copy's own switch is applied here, before the
    // children are copied, because they take their activity from this object.
    copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->activeInHierarchy_);
    for (const auto& c : original.components_)
        created.push_back(&copy.AddComponent(c->Clone()));
    for (const GameObject* child : original.children_)
        CopyTree(*child, &copy, created);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    std::vector<Component*> created;
    GameObject& copy = CopyTree(original, parent, created);
    // Before Build the copies are left asleep, since Build wakes every object's components.
    // Afterwards the whole tree gets Awake before any of it gets OnEnable, so OnEnable can rely on
    // its siblings and children being awake.
    if (built_) {
        for (Component* c : created)
            c->Awake();
        for (Component* c : created) {
            if (c->gameObject().ActiveInHierarchy() && c->enabled)
                c->OnEnable();
        }
    }
    return copy;
}

void Scene::Build() {
    std::vector<Component*> all;
    for (const auto& o : objects_) {
        for (const auto& c : o->components_)
            all.push_back(c.get());
    }
    // The set-up order is part of the game's contract (the profile is loaded before anyone
    // reads it); within one order, creation order.
    std::stable_sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        return a->SetupOrder() < b->SetupOrder();
    });
    // Set before the first Awake, so that a tree instantiated inside one is woken on the spot; its
    // components are not in `all` and are not woken twice.
    built_ = true;
    for (Component* c : all)
        c->Awake();
    for (Component* c : all) {
        if (c->gameObject().ActiveInHierarchy() && c->enabled)
            c->OnEnable();
    }
    for (Component* c : all)
        ReportUnsetReferences(*c);
}

// A component switched off by its own flag hears nothing when its object goes on or off.
void Scene::NotifyEnabled(Component& c, bool enabled) {
    if (!c.enabled)
        return;
    if (enabled) {
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

namespace {

// Which of the draw list's kinds a component is, if any.
std::optional<DrawnKind> DrawnKindOf(const Component& c) {
    // Types are told apart by the address of kTypeName, not by its text.
    const void* key = c.TypeKey();
    if (key == &SpriteRenderer::kTypeName)
        return DrawnKind::Sprite;
    if (key == &ParticleEffect::kTypeName)
        return DrawnKind::Particles;
    if (key == &WorldText::kTypeName)
        return DrawnKind::Text;
    return std::nullopt;
}

}  // namespace

void Scene::NoteActivity(Component& c, bool active) {
    const unsigned passes = c.Passes();
    auto follow = [&c](PassList& list, bool member) {
        if (member) {
            list.Join(c);
        } else {
            list.Leave(c);
        }
    };
    // Once started_ is set, switching the object off and on never puts the component back in this
    // list, so Start runs once.
    if (passes & Component::kStarts)
        follow(starts_, active && !c.started_);
    if (passes & Component::kUpdates)
        follow(updates_, active);
    if (passes & Component::kAnimates)
        follow(animates_, active);
    if (const auto kind = DrawnKindOf(c))
        follow(drawn_[static_cast<size_t>(*kind)], active);
}

void Scene::NoteAdded(Component& c) {
    const unsigned passes = c.Passes();
    // Room is made before NoteActivity below may join the component; an inactive one still counts,
    // as it can join later.
    if (passes & Component::kStarts)
        starts_.Expect();
    if (passes & Component::kUpdates)
        updates_.Expect();
    if (passes & Component::kAnimates)
        animates_.Expect();
    if (const auto kind = DrawnKindOf(c))
        drawn_[static_cast<size_t>(*kind)].Expect();
    NoteActivity(c, c.gameObject().ActiveInHierarchy());
}

void Scene::RegisterCollider(Collider2D* collider) {
    colliders_.push_back(collider);
    // live_ can never hold more than all the colliders, so filling it in RunContacts does not
    // allocate.
    live_.reserve(colliders_.size());
}

void Scene::UnregisterCollider(Collider2D* collider) {
    std::erase(colliders_, collider);
    std::erase(live_, collider);
    auto involves = [collider](const Contact& c) { return c.a == collider || c.b == collider; };
    // Remembered contacts must go too, or the next RunContacts would compare against a pointer to
    // a collider that is gone.
    std::erase_if(touching_, involves);
}

void Scene::Step(float dt) {
    if (observer_)
        observer_->FrameStarted(dt);
    time_.deltaTime = dt;
    time_.time += dt;
    // Counted before anything runs: a routine started by input or an update is stamped with this
    // number, and StepFrame passes it by.
    ++time_.frameCount;
    input_.Dispatch(*this);
    RunStarts();
    RunUpdates();
    routines_.StepFrame();
    RunAnimate(dt);
    RunContacts();
}

// To be called once the frame is drawn, as routines waiting on EndOfFrame resume here.
void Scene::EndFrame() {
    routines_.StepEndOfFrame();
    if (observer_)
        observer_->FrameEnded();
}

namespace {

bool Live(const Component& c) {
    return c.enabled && c.gameObject().ActiveInHierarchy();
}

}  // namespace

// The lists hold the components of active objects only; a component switched off
// (`enabled`) stays listed and is passed by.

void Scene::RunStarts() {
    // The object count is read once, before the walk, so objects made by a Start have an index at
    // or above it and wait for the next frame.
    starts_.ForEach(static_cast<int>(objects_.size()), [this](Component& c) {
        if (!c.enabled)
            return;
        // Marked and taken off the list before Start runs, so a Start that switches its own object
        // off and on cannot queue itself again.
        c.started_ = true;
        starts_.Leave(c);
        c.Start();
    });
}

void Scene::RunUpdates() {
    updates_.ForEach(static_cast<int>(objects_.size()), [](Component& c) {
        // A component enabled after RunStarts has passed waits for its Start in the next frame
        // before it is updated.
        if (c.enabled && c.started_)
            c.Update();
    });
}

void Scene::RunAnimate(float dt) {
    animates_.ForEach(static_cast<int>(objects_.size()), [dt](Component& c) {
        if (c.enabled)
            c.Animate(dt);
    });
}

void Scene::RunContacts() {
    touchingNext_.clear();
    entered_.clear();
    // Nothing switches a collider on or off until the events go out, so the live ones are
    // picked once, in registration order.
    live_.clear();
    for (Collider2D* c : colliders_) {
        if (c->Live()) {
            c->UpdateShape(c->Shape());
            live_.push_back(c);
        }
    }
    for (Collider2D* d : live_) {
        if (!d->detector)
            continue;
        for (Collider2D* o : live_) {
            if (o == d || &o->gameObject() == &d->gameObject())
                continue;
            // Two detectors meet once, not twice.
            if (o->detector && o < d)
                continue;
            if (!Overlaps(d->Shape(), o->Shape()))
                continue;
            // The detector comes first, or the lower address when both are detectors, so a lasting
            // contact is stored the same way round each frame and the comparison below can match a
            // with a and b with b.
            touchingNext_.push_back({d, o});
            bool was = std::any_of(touching_.begin(), touching_.end(),
                                   [&](const Contact& t) { return t.a == d && t.b == o; });
            // Only a contact absent last frame is an entry: a pair overlapping for three frames in
            // a row gives one event, and one that parts for a frame gives another.
            if (!was)
                entered_.push_back({d, o});
        }
    }
    // Swapped before the handlers run, so a collider unregistered by one is erased from the list
    // the next frame compares with.
    std::swap(touching_, touchingNext_);
    // Handed out only now, in the order found: handlers may switch colliders off, and a
    // later event of this frame still arrives (two obstacles met in one frame both count).
    for (size_t i = 0; i < entered_.size(); ++i) {
        Contact c = entered_[i];
        GameObject& a = c.a->gameObject();
        GameObject& b = c.b->gameObject();
        // Walked by index with the size read anew, because a handler may add components and move
        // the vector. Live is asked just before each call, so a component switched off by an
        // earlier handler is skipped.
        for (size_t k = 0; k < a.components_.size(); ++k) {
            if (Live(*a.components_[k]))
                a.components_[k]->OnTriggerEnter2D(*c.b);
        }
        for (size_t k = 0; k < b.components_.size(); ++k) {
            if (Live(*b.components_[k]))
                b.components_[k]->OnTriggerEnter2D(*c.a);
        }
    }
}

}  // namespace korvana
