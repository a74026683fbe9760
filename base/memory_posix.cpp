#include "base/memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <new>

namespace base {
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
  if (std::byte* span = ReserveByTrimming(bytes, alignment)) return span;
  return ReserveAtAlignedPlaces(bytes, alignment);
}

bool CommitSpan(std::byte* at, size_t bytes) { return mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0; }

void ReleaseSpan(std::byte* base, size_t bytes) { munmap(base, bytes); }

char* AllocatePages(size_t bytes, bool populate) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(pages);
}

void FreePages(char* pages, size_t bytes) {
  if (pages != nullptr) munmap(pages, bytes);
}

}  // namespace base
