#pragma once
// Counts the heap allocations a stretch of code makes, for tests of frames that must not
// allocate. Linking this replaces the program's global operator new, so it is its own
// library (trifront_test_allocations), linked only by the test programs that count.

namespace trifront::testing {

class AllocationCounter {
 public:
  // Counts from zero, on every thread, until Stop or destruction. Counters do not nest.
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Stop();
  long Count() const;
};

}  // namespace trifront::testing
