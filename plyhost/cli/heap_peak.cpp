/*
 * Routes the global operator new and delete through malloc and free, with a byte count kept while
 * a HeapPeak exists. Allocate adds a block to `held`, refuses it past `limit` and otherwise raises
 * `peak`; Free takes it off again. These counters are shared by all threads and reset by the
 * constructor, so a second HeapPeak would spoil the first one's figures.
 */
#include "plyhost/cli/heap_peak.h"

#if defined(PLYFORGE_FAULT_SWITCHES) && !defined(__SANITIZE_ADDRESS__) && !defined(_WIN32)
#define PLYHOST_COUNTS_HEAP 1
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#endif

namespace plyhost {

#ifdef PLYHOST_COUNTS_HEAP
namespace {

std::atomic<bool> counting{false};
// Signed, since freeing a block that was allocated before counting began takes it below zero.
std::atomic<int64_t> held{0};
std::atomic<int64_t> peak{0};
// Negative means no limit, so that 0 can be a real one.
std::atomic<int64_t> limit{-1};

// The usable size may exceed the size asked for, but Free can find it again from the pointer
// alone, so both sides count the same amount.
size_t BlockSize(void* block) { return malloc_usable_size(block); }

void* Allocate(size_t size) {
  // malloc(0) may return null, which would pass for running out of memory.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    const int64_t now = held.fetch_add(static_cast<int64_t>(BlockSize(block))) +
                        static_cast<int64_t>(BlockSize(block));
    const int64_t most = limit.load();
    // With a limit of 1000 and 900 held, a block of 200 makes 1100: it is taken off again, freed
    // and refused, and `peak` stays as it was.
    if (most >= 0 && now > most) {
      held.fetch_sub(static_cast<int64_t>(BlockSize(block)));
      std::free(block);
      throw std::bad_alloc();
    }
    int64_t seen = peak.load();
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a peak at
    // least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
  }
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) held.fetch_sub(static_cast<int64_t>(BlockSize(block)));
  std::free(block);
}

}  // namespace

HeapPeak::HeapPeak() {
  held = 0;
  peak = 0;
  counting = true;
}
HeapPeak::~HeapPeak() {
  counting = false;
  // The constructor leaves the limit alone, so it must be cleared here for the next HeapPeak.
  limit = -1;
}
void HeapPeak::Limit(uint64_t bytes) { limit = static_cast<int64_t>(bytes); }
bool HeapPeak::Counted() { return true; }
uint64_t HeapPeak::Bytes() const { return static_cast<uint64_t>(peak.load()); }
#else
HeapPeak::HeapPeak() = default;
HeapPeak::~HeapPeak() = default;
bool HeapPeak::Counted() { return false; }
uint64_t HeapPeak::Bytes() const { return 0; }
void HeapPeak::Limit(uint64_t) {}
#endif

}  // namespace plyhost

#ifdef PLYHOST_COUNTS_HEAP
void* operator new(size_t size) { return plyhost::Allocate(size); }
void* operator new[](size_t size) { return plyhost::Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return plyhost::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { plyhost::Free(block); }
void operator delete[](void* block) noexcept { plyhost::Free(block); }
void operator delete(void* block, size_t) noexcept { plyhost::Free(block); }
void operator delete[](void* block, size_t) noexcept { plyhost::Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { plyhost::Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { plyhost::Free(block); }
#endif
