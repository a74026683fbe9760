// A plain allocation: the pages are made as the read first touches them.
#include "scenefile/padded_file.h"

namespace minihost {

char* PaddedFile::Allocate(size_t bytes, bool) { return new char[bytes]; }

void PaddedFile::Free(char* buffer, size_t) { delete[] buffer; }

}  // namespace minihost
