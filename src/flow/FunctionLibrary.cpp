#include "flow/FunctionLibrary.hpp"

#include <utility>

#include "flow/Progress.hpp"

namespace korvana {
namespace {

// The three interpolations differ only in what they read and write. `ends` runs at the first
// step and returns the fixed {start, end}; `write` takes every interpolated value.
template <class Ends, class Write>
Routine Interpolate(const FrameTime& clock, float time, Ends ends, Write write) {
    const auto range = ends();
    Progress progress(time);
    while (!progress.Done()) {
        write(Interpolated(range.first, range.second, progress.Advance(clock.deltaTime)));
        co_await NextFrame{};
    }
}

// The same progress without values; the switch comes in the step after progress reached 1,
// so the very first step never switches.
Routine SwitchAfter(const FrameTime& clock, GameObject* go, bool state, float time) {
    Progress progress(time);
    while (!progress.Done()) {
        progress.Advance(clock.deltaTime);
        co_await NextFrame{};
    }
    go->SetActive(state);
}

}  // namespace

// A null target makes no routine (the scheduler ignores an empty one) rather than a crash.
Routine FunctionLibrary::MoveElementBy(GameObject* element, Vec2 ammount, float time) {
    if (!element)
        return {};
    return Interpolate(
        element->GetScene().Time(), time,
        // From where it stands in its parent, as the points are written: a moved parent
        // (the submarine's berth, fitted to the screen) carries the whole line along.
        [element, ammount] {
            const Vec3 at = element->transform().localPosition;
            const Vec2 start{at.x, at.y};
            return std::pair{start, start + ammount};
        },
        [element](Vec2 at) {
            element->transform().localPosition = {at.x, at.y, 0};
        });
}

Routine FunctionLibrary::ScaleTo(GameObject* element, Vec2 endScale, float time) {
    if (!element)
        return {};
    return Interpolate(
        element->GetScene().Time(), time,
        [element, endScale] {
            Vec3 s = element->transform().localScale;
            return std::pair{Vec2{s.x, s.y}, endScale};
        },
        [element](Vec2 at) {
            element->transform().localScale = {at.x, at.y, 0};
        });
}

Routine FunctionLibrary::FadeScreen(SpriteRenderer* overlay, float time, float to) {
    if (!overlay)
        return {};
    return Interpolate(
        overlay->scene().Time(), time,
        [overlay, to] {
            Color start = overlay->color;
            Color end = start;
            end.a = to;
            return std::pair{start, end};
        },
        [overlay](Color at) { overlay->color = at; });
}

Routine FunctionLibrary::ChangeEnabledState(GameObject* go, bool state, float time) {
    if (!go)
        return {};
    return SwitchAfter(go->GetScene().Time(), go, state, time);
}

Routine FunctionLibrary::CallWithDelay(myDelegate del, float delay) {
    co_await WaitSeconds{delay};
    if (del)
        del();
}

Routine FunctionLibrary::CallWithDelay(myDelegateInt del, int num, float delay) {
    // The argument is bound now, so a later change to its source does not reach the call.
    return CallWithDelay([del = std::move(del), num] { del(num); }, delay);
}

}  // namespace korvana
