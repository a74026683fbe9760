// Address space for one scene's span, straight from the system: reserved without memory,
// committed in pieces as the scene fills, released in one call. POSIX and Win32 each keep
// it in a file of their own (address_space_posix.cpp, address_space_win32.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace minihost {

// `bytes` of address space starting at a multiple of `alignment`, none of it committed;
// null when the process cannot reserve that much. REQUIRES: both powers of two.
std::byte* ReserveAlignedSpan(size_t bytes, size_t alignment);
// Makes [at, at + bytes) readable and writable (zero-filled); false when it cannot.
bool CommitSpan(std::byte* at, size_t bytes);
// Releases a span ReserveAlignedSpan returned, committed parts included.
void ReleaseSpan(std::byte* base, size_t bytes);
// How many spans are reserved and not yet released, in the whole process.
int64_t ReservedSpans();

}  // namespace minihost
