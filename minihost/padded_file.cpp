#include "minihost/padded_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace minihost {
namespace {

[[noreturn]] void ThrowErrno(const std::string& path) {
  throw std::system_error(errno, std::generic_category(), path);
}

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
  size_t size = static_cast<size_t>(info.st_size > 0 ? info.st_size : 0);
  if (!S_ISREG(info.st_mode) || size == 0) {
    ReadStream(fd, size, padding);
    return;
  }
  // Reserve zero pages for the file and its padding, then map the file over their start:
  // the bytes after the file's end read as zeros up to the reservation's end.
  size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  mappingLength_ = (size + padding + page - 1) / page * page;
  mapping_ = ::mmap(nullptr, mappingLength_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping_ == MAP_FAILED) {
    mapping_ = nullptr;
    ReadStream(fd, size, padding);
    return;
  }
  void* file = ::mmap(mapping_, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, 0);
  if (file == MAP_FAILED) {
    ::munmap(mapping_, mappingLength_);
    mapping_ = nullptr;
    ReadStream(fd, size, padding);
    return;
  }
  data_ = static_cast<const char*>(mapping_);
  size_ = size;
}

PaddedFile::~PaddedFile() {
  if (mapping_) ::munmap(mapping_, mappingLength_);
}

void PaddedFile::ReadStream(int fd, size_t sizeHint, size_t padding) {
  size_t capacity = sizeHint + 1;
  size_t length = 0;
  while (true) {
    if (!buffer_ || length == capacity) {
      if (buffer_) capacity *= 2;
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
  std::memset(buffer_.get() + length, 0, padding);
  data_ = buffer_.get();
  size_ = length;
}

}  // namespace minihost
