#include "scenefile/padded_file.h"

#include <cstring>

#include "minihost/host_state.h"

namespace minihost {

void PaddedFile::ReadAll(size_t sizeHint, size_t padding,
                         const std::function<size_t(char* buffer, size_t count)>& readSome) {
  // One byte more than the expected size, so that the end of a file that kept its size is
  // seen without growing the buffer.
  size_t capacity = sizeHint + 1;
  size_t length = 0;
  while (true) {
    if (!buffer_ || length == capacity) {
      if (buffer_) capacity *= 2;
      ChargeLoadAllocation(capacity + padding);
      auto grown = std::make_unique_for_overwrite<char[]>(capacity + padding);
      if (buffer_) std::memcpy(grown.get(), buffer_.get(), length);
      buffer_ = std::move(grown);
    }
    size_t got = readSome(buffer_.get() + length, capacity - length);
    if (got == 0) break;
    length += got;
  }
  std::memset(buffer_.get() + length, 0, padding);
  size_ = length;
}

}  // namespace minihost
