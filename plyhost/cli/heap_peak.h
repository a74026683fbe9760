// How much heap one step of plyhost takes at its peak, for tests: with the test fault
// switches (on POSIX, and not under the address sanitizer, which owns operator new), plyhost's
// operator new and delete count the bytes of the blocks they hand out while a HeapPeak
// exists; elsewhere nothing is counted and Counted() is false. One HeapPeak at a time.
#pragma once

#include <cstdint>

namespace plyhost {

class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  static bool Counted();
  // Allocations fail with std::bad_alloc once they would hold more than `bytes` above the
  // start (a test's stand-in for running out of memory); where nothing is counted, none do.
  void Limit(uint64_t bytes);
  // The most bytes held at once above what was held at the start.
  uint64_t Bytes() const;
};

}  // namespace plyhost
