#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "scenefile/padded_file.h"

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
  size_t sizeHint = S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  ReadAll(sizeHint, padding, [fd](char* buffer, size_t count) {
    while (true) {
      ssize_t got = ::read(fd, buffer, count);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) ThrowErrno("read");
    }
  });
}

}  // namespace minihost
