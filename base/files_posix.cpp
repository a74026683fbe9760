#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace base {

FileReader::FileReader(const std::string& path, FileKinds kinds) {
  const bool standardInput = path == kStandardInputPath;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int flags = kinds == FileKinds::kRegularOnly ? O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
                                                     : O_RDONLY | O_CLOEXEC;
  // A copy of descriptor 0 shares its position; reopening /dev/stdin would start a file
  // again at byte 0 and fails for a socket.
  const int fd =
      standardInput ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : ::open(path.c_str(), flags);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  handle_ = fd;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    error_ = errno;
  } else if (kinds == FileKinds::kRegularOnly && !S_ISREG(status.st_mode)) {
    error_ = kNotRegularFile;
  } else if (S_ISDIR(status.st_mode)) {
    error_ = EISDIR;
  } else if (S_ISREG(status.st_mode) && status.st_size > 0) {
    const off_t at = standardInput ? ::lseek(fd, 0, SEEK_CUR) : 0;
    start_ = at > 0 ? static_cast<uint64_t>(at) : 0;
    const auto size = static_cast<uint64_t>(status.st_size);
    sizeHint_ = size > start_ ? static_cast<size_t>(size - start_) : 0;
  }
}

FileReader::~FileReader() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

size_t FileReader::ReadSome(char* buffer, size_t count) {
  if (error_ != 0) return 0;
  while (true) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, count);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) {
      error_ = errno;
      return 0;
    }
  }
}

size_t FileReader::ReadAt(char* buffer, size_t count, uint64_t offset, int* fault) const {
  while (true) {
    const ssize_t got = ::pread(static_cast<int>(handle_), buffer, count,
                                static_cast<off_t>(start_ + offset));
    if (got >= 0) return static_cast<size_t>(got);
    if (errno != EINTR) {
      *fault = errno;
      return 0;
    }
  }
}

}  // namespace base

namespace base {
namespace {

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kFile;
  if (S_ISDIR(mode)) return EntryKind::kFolder;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

}  // namespace

EntryFacts EntryAt(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    return {EntryKind::kNone, errno == ENOENT ? std::string() : std::strerror(errno)};
  }
  return {KindOf(info.st_mode), {}};
}

EntryKind KindReached(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? KindOf(info.st_mode) : EntryKind::kNone;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<std::string> IdentityText(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

bool SameFileAsStandardInput(const std::string& path) {
  struct stat file {};
  struct stat input {};
  return stat(path.c_str(), &file) == 0 && fstat(0, &input) == 0 && file.st_dev == input.st_dev &&
         file.st_ino == input.st_ino;
}

}  // namespace base

namespace base {

std::string FileNameKey(std::string_view name) { return std::string(name); }

bool IsDeviceName(std::string_view) { return false; }

}  // namespace base
