#include "platform/Input.hpp"

#include "platform/Animator.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"

namespace korvana {

namespace {

// Below this an element is as good as gone.
constexpr float kUnseenAlpha = 0.05f;

bool TakesPointer(const GameObject& go) {
    if (const Button* b = go.GetComponent<Button>())
        return b->enabled && b->interactable;
    const Image* img = go.GetComponent<Image>();
    return img && img->enabled && img->raycastTarget;
}

// Depth-first, children after their parent and later siblings above earlier ones: the last
// hit in drawing order is the one on top.
void HitWalk(const GameObject& go, Vec2 p, GameObject*& hit) {
    if (!go.ActiveSelf())
        return;
    // What is fading out (a menu put away, the dimming lifting) takes no pointers from the
    // moment it starts to go, nor does anything on it: a tap reaches what it uncovers.
    const Animator* animator = go.GetComponent<Animator>();
    if (animator && animator->TargetAlpha() <= kUnseenAlpha)
        return;
    UiPlacement here;
    PlaceUiElement(go, here);
    // Nor does what has not yet faded in far enough to be seen.
    if (here.alpha > kUnseenAlpha && TakesPointer(go) && here.rect.Contains(p)) {
        hit = const_cast<GameObject*>(&go);
    }
    for (const GameObject* child : go.Children())
        HitWalk(*child, p, hit);
}

}  // namespace

GameObject* Input::HitTest(Scene& scene, Vec2 screenPixels) {
    GameObject* hit = nullptr;
    for (GameObject* root : scene.Roots()) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !root->ActiveSelf())
            continue;
        HitWalk(*root, canvas->ScreenToCanvas(screenPixels), hit);
    }
    return hit;
}

void Input::Deliver(Kind kind, GameObject& target) {
    if (!target.ActiveInHierarchy())
        return;
    if (InputObserver* observer = target.GetScene().Observer())
        observer->PointerDelivered(kind == Kind::Down, target);
    for (const auto& c : target.Components()) {
        if (!c->enabled)
            continue;
        if (kind == Kind::Down) {
            c->OnPointerDown();
        } else {
            c->OnPointerUp();
        }
    }
}

void Input::Dispatch(Scene& scene) {
    if (queue_.empty())
        return;
    // Handlers may queue more input (a stand-in dialog); that waits for the next frame.
    dispatching_.swap(queue_);
    queue_.clear();
    for (const Event& e : dispatching_) {
        if (e.kind == Kind::Click) {
            if (e.button && e.button->gameObject().ActiveInHierarchy())
                e.button->Click();
            continue;
        }
        if (e.target) {
            Deliver(e.kind, *e.target);
            continue;
        }
        if (e.pointer < 0 || e.pointer >= static_cast<int>(presses_.size()))
            continue;
        Press& press = presses_[static_cast<size_t>(e.pointer)];
        if (e.kind == Kind::Down) {
            press.target = HitTest(scene, e.screen);
            if (!press.target)
                continue;
            if (Button* b = press.target->GetComponent<Button>())
                b->SetPressed(true);
            Deliver(Kind::Down, *press.target);
        } else {
            GameObject* pressed = press.target;
            press.target = nullptr;
            if (!pressed)
                continue;
            Deliver(Kind::Up, *pressed);
            if (Button* b = pressed->GetComponent<Button>()) {
                b->SetPressed(false);
                // A click is a release over the element that was pressed.
                if (e.kind == Kind::Up && HitTest(scene, e.screen) == pressed &&
                    pressed->ActiveInHierarchy())
                    b->Click();
            }
        }
    }
    dispatching_.clear();
}

}  // namespace korvana
