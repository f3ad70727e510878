#include "platform/Routine.hpp"

#include <array>
#include <cstdio>
#include <exception>
#include <new>

namespace korvana {

namespace {

// Coroutine frames recycled by size class. A routine that is started again and again (a
// spawn clock restarting itself, a delayed call per crash) then reuses the same blocks.
// The pool is per thread so that independent games on different threads never share it.
class FramePool {
  public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
    // Room made up front for the small frames a busy run keeps alive at once (an effect's
    // life, a layer's generator): the most alive rises with the world's speed, and a frame
    // of play should not be the one that finds out.
    static constexpr std::size_t kReadyClasses = 4;
    static constexpr int kReadyFrames = 48;

    FramePool() {
        for (std::size_t c = 0; c < kReadyClasses; ++c) {
            for (int i = 0; i < kReadyFrames; ++i)
                Give(::operator new((c + 1) * kGranule), (c + 1) * kGranule);
        }
    }
    ~FramePool() {
        for (auto& head : free_) {
            while (head) {
                Block* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
    void* Take(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (c >= kClasses)
            return ::operator new(size);
        if (Block* b = free_[c]) {
            free_[c] = b->next;
            return b;
        }
        return ::operator new((c + 1) * kGranule);
    }
    void Give(void* p, std::size_t size) noexcept {
        std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(p);
            return;
        }
        auto* b = static_cast<Block*>(p);
        b->next = free_[c];
        free_[c] = b;
    }

  private:
    struct Block {
        Block* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    std::array<Block*, kClasses> free_{};
};

FramePool& Pool() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Pool().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Pool().Give(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw from routines; if it does, it is a bug worth stopping for.
    std::fputs("korvana: exception escaped a timed routine\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e.handle)
            e.handle.destroy();
    }
}

void RoutineScheduler::Start(const void* owner, Routine routine, std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h)
        return;
    entries_.push_back({h, owner, name, 0.0, frame_, false});
    Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
    int outer = running_;
    running_ = static_cast<int>(index);
    Routine::Handle h = entries_[index].handle;
    entries_[index].steppedIn = frame_;
    h.resume();
    running_ = outer;
    Park(index);
}

// After a step: drop the routine if it finished or was stopped meanwhile, else note its wake.
void RoutineScheduler::Park(size_t index) {
    Entry& e = entries_[index];
    auto& promise = e.handle.promise();
    if (e.stopped || promise.wake == WakeKind::Done) {
        e.handle.destroy();
        e.handle = {};
        e.stopped = true;
        return;
    }
    if (promise.wake == WakeKind::Seconds)
        e.wakeTime = clock_ + promise.seconds;
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner)
            e.stopped = true;
    }
}

void RoutineScheduler::Stop(const void* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name && !name.empty())
            e.stopped = true;
    }
}

bool RoutineScheduler::IsRunning(const void* owner, std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.handle && !e.stopped && e.owner == owner && e.name == name)
            return true;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
        n += (e.handle && !e.stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::StepFrame() {
    // Routines started during this frame, before this phase or in it, have had their step of
    // the frame already.
    const size_t count = entries_.size();
    constexpr double kEpsilon = 1e-7;  // absorbs float noise in sums of frame times
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped || e.steppedIn == frame_)
            continue;
        WakeKind wake = e.handle.promise().wake;
        if (wake == WakeKind::NextFrame ||
            (wake == WakeKind::Seconds && clock_ + kEpsilon >= e.wakeTime)) {
            Resume(i);
        }
    }
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.handle && !e.stopped && e.handle.promise().wake == WakeKind::EndOfFrame)
            Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (running_ >= 0)
        return;  // never move entries while a step is executing
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) {
            if (e.handle)
                e.handle.destroy();
            continue;
        }
        entries_[out++] = e;
    }
    entries_.resize(out);
}

}  // namespace korvana
