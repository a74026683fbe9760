#include <sys/mman.h>

#include <cerrno>
#include <atomic>
#include <cstdint>

#include "minihost/address_space.h"

namespace minihost {

namespace {
std::atomic<int64_t> reservedSpans{0};
}  // namespace
namespace {

constexpr int kReserveFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;

// Reserves bytes + alignment and gives back what lies outside the aligned span.
std::byte* ReserveByTrimming(size_t bytes, size_t alignment) {
  void* reserved = mmap(nullptr, bytes + alignment, PROT_NONE, kReserveFlags, -1, 0);
  if (reserved == MAP_FAILED) return nullptr;
  auto* raw = static_cast<std::byte*>(reserved);
  const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
  auto* aligned = reinterpret_cast<std::byte*>((address + alignment - 1) & ~(uintptr_t{alignment} - 1));
  if (aligned > raw) munmap(raw, static_cast<size_t>(aligned - raw));
  std::byte* rawEnd = raw + bytes + alignment;
  if (aligned + bytes < rawEnd) munmap(aligned + bytes, static_cast<size_t>(rawEnd - (aligned + bytes)));
  return aligned;
}

// Under an address-space limit the extra `alignment` may not fit: ask for the span itself
// at aligned places, never over an existing mapping.
std::byte* ReserveAtAlignedPlaces(size_t bytes, size_t alignment) {
  constexpr uintptr_t kFirstPlace = uintptr_t{0x100000000000};  // 16 TiB
  for (uintptr_t step = 0; step < 256; ++step) {
    const uintptr_t place = (kFirstPlace / alignment + step * 7) * alignment;
    void* want = reinterpret_cast<void*>(place);
    void* got = mmap(want, bytes, PROT_NONE, kReserveFlags | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == want) return static_cast<std::byte*>(got);
    if (got != MAP_FAILED) munmap(got, bytes);  // a kernel that took the place as a hint
    if (got == MAP_FAILED && errno != EEXIST) return nullptr;
  }
  return nullptr;
}

}  // namespace

std::byte* ReserveAlignedSpan(size_t bytes, size_t alignment) {
  std::byte* span = ReserveByTrimming(bytes, alignment);
  if (span == nullptr) span = ReserveAtAlignedPlaces(bytes, alignment);
  if (span != nullptr) reservedSpans.fetch_add(1);
  return span;
}

bool CommitSpan(std::byte* at, size_t bytes) { return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0; }

void ReleaseSpan(std::byte* base, size_t bytes) {
  munmap(base, bytes);
  reservedSpans.fetch_sub(1);
}

int64_t ReservedSpans() { return reservedSpans.load(); }

}  // namespace minihost
