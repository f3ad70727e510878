/*
 * Routes heap requests made through operator new to malloc or aligned_alloc, and tallies them per
 * thread while an AllocationCounter is alive on that thread. The operators share one path, where
 * the throwing forms add a bad_alloc on failure. A counter remembers the tally at its construction
 * and reports the difference, so the tally is never reset.
 */
#include "support/AllocationCounter.hpp"

#include <cstdlib>
#include <new>

// Every form of the global operator new and delete is replaced, so that all of them pair
// up (a sanitizer build checks that memory goes back the way it came).
namespace {

// Plain integers with constant initial values, so touching them inside operator new cannot itself
// allocate.
thread_local size_t allocations = 0;
thread_local int counters = 0;

void* TryAllocate(std::size_t size, std::size_t align) {
    // Counted before the memory is obtained, so a request that fails counts too.
    if (counters > 0)
        ++allocations;
    // malloc(0) may return null, which Allocate would take for failure, so an empty request asks
    // for one byte.
    if (align <= alignof(std::max_align_t))
        return std::malloc(size ? size : 1);
    // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 become 163 / 64
    // * 64 = 128.
    std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded ? rounded : align);
}

void* Allocate(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
    if (void* p = TryAllocate(size, align))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Skips Allocate, because an exception leaving a noexcept function would terminate the program;
// failure comes back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// free also takes back memory from aligned_alloc, so the alignment is not needed here.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace korvana::testing {

// Counters may nest: with 3 allocations before an inner one starts and 2 after, the inner reports
// 2 and the outer 5.
AllocationCounter::AllocationCounter() : start_(allocations) {
    ++counters;
}
// Must run on the constructing thread, as the number of live counters is kept per thread.
AllocationCounter::~AllocationCounter() {
    --counters;
}
size_t AllocationCounter::Count() const {
    return allocations - start_;
}

}  // namespace korvana::testing
