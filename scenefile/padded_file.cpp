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
  while (true) {
    if (!buffer_ || length == capacity) {
      if (buffer_) capacity *= 2;
      ChargeLoadAllocation(capacity + padding);
      auto grown = std::make_unique_for_overwrite<char[]>(capacity + padding);
      if (buffer_) std::memcpy(grown.get(), buffer_.get(), length);
      buffer_ = std::move(grown);
    }
    const size_t got = file.ReadSome(buffer_.get() + length, capacity - length);
    if (got == 0) break;
    length += got;
    if (progress) progress(length, file.sizeHint());
  }
  if (file.error() != 0) throw std::system_error(file.error(), std::generic_category(), "read");
  std::memset(buffer_.get() + length, 0, padding);
  size_ = length;
}

}  // namespace minihost
