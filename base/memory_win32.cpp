#include "base/memory.h"

#include <windows.h>

#include <cstdint>

namespace base {
namespace {

// Windows releases a reservation only whole: find an aligned place inside a larger one,
// release it, and reserve the span there (another thread may take it first: try again).
std::byte* ReserveByProbing(size_t bytes, size_t alignment) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    void* probe = VirtualAlloc(nullptr, bytes + alignment, MEM_RESERVE, PAGE_NOACCESS);
    if (probe == nullptr) return nullptr;
    const uintptr_t address = reinterpret_cast<uintptr_t>(probe);
    void* aligned = reinterpret_cast<void*>((address + alignment - 1) & ~(uintptr_t{alignment} - 1));
    VirtualFree(probe, 0, MEM_RELEASE);
    if (void* span = VirtualAlloc(aligned, bytes, MEM_RESERVE, PAGE_NOACCESS)) {
      return static_cast<std::byte*>(span);
    }
  }
  return nullptr;
}

// A 32-bit process seldom has `bytes + alignment` free in one piece: ask for the span itself
// at each aligned place of the address space, lowest first. Only where there are few places.
std::byte* ReserveAtAlignedPlaces(size_t bytes, size_t alignment) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const uintptr_t last = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
  if (last / alignment > 4096) return nullptr;
  for (uintptr_t place = alignment; place != 0 && last - place >= bytes - 1; place += alignment) {
    if (void* span = VirtualAlloc(reinterpret_cast<void*>(place), bytes, MEM_RESERVE, PAGE_NOACCESS)) {
      return static_cast<std::byte*>(span);
    }
  }
  return nullptr;
}

}  // namespace

std::byte* ReserveAlignedSpan(size_t bytes, size_t alignment) {
  std::byte* span = ReserveByProbing(bytes, alignment);
  if (span == nullptr) span = ReserveAtAlignedPlaces(bytes, alignment);
  return span;
}

bool CommitSpan(std::byte* at, size_t bytes) {
  return VirtualAlloc(at, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

void ReleaseSpan(std::byte* base, size_t) { VirtualFree(base, 0, MEM_RELEASE); }

char* AllocatePages(size_t bytes, bool) { return new char[bytes]; }

void FreePages(char* pages, size_t) { delete[] pages; }

}  // namespace base
