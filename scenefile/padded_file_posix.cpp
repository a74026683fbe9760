// The buffer's pages are mapped and, for a read on one thread, populated in one call, so
// reading into them takes no page fault per page; threads reading pieces fault their own
// pages, side by side.
#include <sys/mman.h>

#include <new>

#include "scenefile/padded_file.h"

namespace minihost {

char* PaddedFile::Allocate(size_t bytes, bool populate) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  return static_cast<char*>(pages);
}

void PaddedFile::Free(char* buffer, size_t bytes) {
  if (buffer != nullptr) munmap(buffer, bytes);
}

}  // namespace minihost
