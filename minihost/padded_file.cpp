/*
 * Reads a file to its end into one heap buffer and writes zero padding behind the last byte. The
 * constructor opens the path and takes a size guess from fstat; ReadAll uses that guess only for
 * its first allocation, so a file that grows or has no known size is still read whole.
 */
#include "minihost/padded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "minihost/host_state.h"

namespace minihost {
namespace {

[[noreturn]] void ThrowErrno(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), path);
}

// Closes the descriptor on every way out of the constructor, also when ReadAll throws.
struct FdCloser {
  int fd;
  ~FdCloser() { ::close(fd); }
};

}  // namespace

PaddedFile::PaddedFile(const std::string& path, size_t padding) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(path);
  FdCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowErrno(path);
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    ThrowErrno(path);
  }
  // A pipe or device gives 0, so its buffer starts at 1 byte and doubles: 1, 2, 4.
  size_t sizeHint = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  ReadAll(fd, sizeHint, padding);
}

void PaddedFile::ReadAll(int fd, size_t sizeHint, size_t padding) {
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
    ssize_t got = ::read(fd, buffer_.get() + length, capacity - length);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("read");
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  // This fits because length never exceeds capacity and the buffer holds capacity + padding bytes.
  std::memset(buffer_.get() + length, 0, padding);
  size_ = length;
}

}  // namespace minihost
