#include "scenefile/padded_file.h"

#include <cstring>
#include <system_error>

#include "minihost/host_state.h"
#include "platform/file_reader.h"

namespace minihost {

PaddedFile::PaddedFile(const std::string& path, size_t padding, const Progress& progress) {
  FileReader file(path, FileKinds::kAnyButFolder);
  if (file.error() != 0) throw std::system_error(file.error(), std::generic_category(), path);
  // One byte more than the expected size, so that the end of a file that kept its size is
  // seen without growing the buffer.
  size_t capacity = file.sizeHint() + 1;
  size_t length = 0;
  try {
    while (true) {
      if (!buffer_ || length == capacity) {
        if (buffer_) capacity *= 2;
        ChargeLoadAllocation(capacity + padding);
        char* grown = Allocate(capacity + padding);
        if (buffer_) std::memcpy(grown, buffer_, length);
        Free(buffer_, bytes_);
        buffer_ = grown;
        bytes_ = capacity + padding;
      }
      const size_t got = file.ReadSome(buffer_ + length, capacity - length);
      if (got == 0) break;
      length += got;
      if (progress) progress(length, file.sizeHint());
    }
    if (file.error() != 0) throw std::system_error(file.error(), std::generic_category(), "read");
  } catch (...) {
    Free(buffer_, bytes_);
    throw;
  }
  std::memset(buffer_ + length, 0, padding);
  size_ = length;
}

PaddedFile::~PaddedFile() { Free(buffer_, bytes_); }

}  // namespace minihost
