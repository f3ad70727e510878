// Pointer input. Backends queue events in screen pixels (origin top left); the headless
// driver may also aim an event straight at an object or press a button. The scene hands the
// queue out in phase 2 of the frame.
#pragma once

#include <array>
#include <vector>

#include "platform/Math.hpp"

namespace korvana {

class Button;
class GameObject;
class Scene;

class Input {
  public:
    Input() { queue_.reserve(32); }

    void PointerDown(int pointer, Vec2 screenPixels) { Push(Kind::Down, pointer, screenPixels); }
    void PointerUp(int pointer, Vec2 screenPixels) { Push(Kind::Up, pointer, screenPixels); }
    // A touch the system took away (a gesture, a call): the pressed element is let go, but
    // nothing is clicked.
    void PointerCancel(int pointer) { Push(Kind::Cancel, pointer, {}); }
    // Straight to an object, without hit testing (the driver's input-area events).
    void PointerDownOn(GameObject& target) {
        queue_.push_back({Kind::Down, 0, {}, &target, nullptr});
    }
    void PointerUpOn(GameObject& target) { queue_.push_back({Kind::Up, 0, {}, &target, nullptr}); }
    void Click(Button& button) { queue_.push_back({Kind::Click, 0, {}, nullptr, &button}); }
    bool Pending() const { return !queue_.empty(); }
    // Set by a backend whose player points with a mouse (a desktop window, a desktop
    // browser), so the interface can say "click" where a phone would say "tap".
    bool mouseFirst = false;

    void Dispatch(Scene& scene);
    // The topmost interface element under a screen point that takes pointer events.
    static GameObject* HitTest(Scene& scene, Vec2 screenPixels);

  private:
    enum class Kind { Down, Up, Cancel, Click };
    struct Event {
        Kind kind;
        int pointer;
        Vec2 screen;
        GameObject* target;
        Button* button;
    };
    struct Press {
        GameObject* target = nullptr;
    };
    void Push(Kind kind, int pointer, Vec2 screen) {
        queue_.push_back({kind, pointer, screen, nullptr, nullptr});
    }
    void Deliver(Kind kind, GameObject& target);

    std::vector<Event> queue_;
    std::vector<Event> dispatching_;
    std::array<Press, 10> presses_{};
};

}  // namespace korvana
