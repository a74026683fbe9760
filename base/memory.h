// Memory straight from the system, kept by memory_posix.cpp and memory_win32.cpp.
#pragma once

#include <cstddef>

namespace base {

// Address space for one scene's span, straight from the system: reserved without memory,
// committed in pieces as the scene fills, released in one call. POSIX and Win32 each keep
// it in a file of their own (memory_posix.cpp, memory_win32.cpp).
// `bytes` of address space starting at a multiple of `alignment`, none of it committed;
// null when the process cannot reserve that much. REQUIRES: both powers of two.
std::byte* ReserveAlignedSpan(size_t bytes, size_t alignment);
// Makes [at, at + bytes) readable and writable (zero-filled); false when it cannot.
bool CommitSpan(std::byte* at, size_t bytes);
// Releases a span ReserveAlignedSpan returned, committed parts included.
void ReleaseSpan(std::byte* base, size_t bytes);

// A buffer of `bytes` for reading into (its bytes not yet set): on POSIX pages of its own,
// with `populate` every page made in one call, so a read into it takes no fault per page;
// on Windows a plain allocation. Throws std::bad_alloc. FreePages takes it back.
char* AllocatePages(size_t bytes, bool populate);
void FreePages(char* pages, size_t bytes);

}  // namespace base
