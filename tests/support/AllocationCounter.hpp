// Counts heap allocations made by this thread while a counter is alive, so a test or a
// benchmark can show that a steady frame allocates nothing. The replaced global operator new
// lives in AllocationCounter.cpp; it forwards to malloc and only counts.
#pragma once

#include <cstddef>

namespace korvana::testing {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    size_t Count() const;

  private:
    size_t start_;
};

}  // namespace korvana::testing
