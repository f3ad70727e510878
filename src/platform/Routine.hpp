// Timed routines: C++20 coroutines owned by a component and stepped once per frame.
//
//   Routine Blink(GameObject* go) {
//       for (;;) { go->SetActive(!go->ActiveSelf()); co_await WaitSeconds{0.5f}; }
//   }
//   scene.Routines().Start(this, Blink(go), "Blink");
//
// A routine's first step runs at once, inside Start(). After that it resumes in the frame's
// routine phase: NextFrame on the next frame, WaitSeconds on the first later frame whose game
// time has reached the wake time, EndOfFrame after the frame has been drawn. A routine started
// inside a frame (by input, an update, a contact) has had that frame's step already, so the
// routine phase of the same frame passes it by; its end-of-frame wait, though, still ends
// with the frame it was started in (a screenshot of the frame the player saw). Stopping a routine
// (one by name or all of an owner's) means it never runs another step; a routine that stops
// itself finishes the step it is in and is then dropped.
//
// Coroutine frames come from a recycling pool, so that starting routines during play does not
// touch the general heap once the pool has warmed up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/CoroutineCompat.hpp"

namespace korvana {

class Component;

enum class WakeKind { NextFrame, Seconds, EndOfFrame, Done };

class Routine {
  public:
    struct promise_type {
        WakeKind wake = WakeKind::NextFrame;
        double seconds = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            wake = WakeKind::Done;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception();

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_{};
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wake = WakeKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wake = WakeKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wake = WakeKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// Owns the running routines of one scene.
class RoutineScheduler {
  public:
    // `clock` is the game time, `frame` the number of the frame under way (both the scene's).
    RoutineScheduler(const double& clock, const int64_t& frame) : clock_(clock), frame_(frame) {
        entries_.reserve(256);
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now; keeps the routine if it is not finished. `name` must outlive
    // the routine (the game uses string literals).
    void Start(const void* owner, Routine routine, std::string_view name = {});
    void StopAll(const void* owner);
    void Stop(const void* owner, std::string_view name);
    bool IsRunning(const void* owner, std::string_view name) const;
    size_t Count() const;

    // The frame's routine phase (NextFrame and Seconds waits), and the end-of-frame phase.
    void StepFrame();
    void StepEndOfFrame();

  private:
    struct Entry {
        Routine::Handle handle;
        const void* owner;
        std::string_view name;
        double wakeTime;
        int64_t steppedIn;  // the frame of its latest step
        bool stopped;
    };
    void Resume(size_t index);
    void Park(size_t index);
    void Compact();

    const double& clock_;
    const int64_t& frame_;
    std::vector<Entry> entries_;
    int running_ = -1;  // index of the entry whose step is executing, or -1
};

}  // namespace korvana
