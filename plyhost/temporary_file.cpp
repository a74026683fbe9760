#include "plyhost/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "plyhost/signals.h"

namespace plyhost {
namespace {

constexpr std::string_view kPrefix = ".plyhost-";
constexpr size_t kRandomLength = 12;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAttempts = 64;

std::string RandomName() {
  std::array<unsigned char, kRandomLength> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  std::string name(kPrefix);
  for (const unsigned char byte : bytes) name += kAlphabet[byte % kAlphabet.size()];
  return name;
}

// Whether `name` in the folder is still the file open as fd.
bool StillNamed(int folderFd, const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  return fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the temporary files of the folder that no process holds locked.
void RemoveAbandoned(int folderFd) {
  const int listFd = dup(folderFd);
  if (listFd < 0) return;
  DIR* folder = fdopendir(listFd);
  if (folder == nullptr) {
    close(listFd);
    return;
  }
  rewinddir(folder);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryFileName(name)) continue;
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        StillNamed(folderFd, name, fd)) {
      unlinkat(folderFd, name.c_str(), 0);
    }
    close(fd);
  }
  closedir(folder);
}

}  // namespace

bool IsTemporaryFileName(const std::string& name) {
  if (name.size() != kPrefix.size() + kRandomLength || name.rfind(kPrefix, 0) != 0) return false;
  return name.find_first_not_of(kAlphabet, kPrefix.size()) == std::string::npos;
}

TemporaryFile::~TemporaryFile() {
  Remove();
  if (folderFd_ >= 0) close(folderFd_);
}

int TemporaryFile::Create(const std::string& folder) {
  folderFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return errno;
  RemoveAbandoned(folderFd_);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = RandomName();
    {
      TerminationBlock block;
      fd_ = openat(folderFd_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   0600);
      if (fd_ < 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      name_ = name;
      RemoveOnTermination(folderFd_, name_);
    }
    // Another run's sweep may have taken the new file between its creation and the lock;
    // that run removes it, and this one starts again with another name.
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0 && StillNamed(folderFd_, name_, fd_)) return 0;
    TerminationBlock block;
    ForgetOnTermination();
    close(fd_);
    fd_ = -1;
    name_.clear();
  }
  return EEXIST;
}

int TemporaryFile::Sync() { return fsync(fd_) == 0 ? 0 : errno; }

int TemporaryFile::MoveTo(const std::string& name, bool replace) {
  TerminationBlock block;
  int moved = replace ? renameat(folderFd_, name_.c_str(), folderFd_, name.c_str())
                      : renameat2(folderFd_, name_.c_str(), folderFd_, name.c_str(),
                                  RENAME_NOREPLACE);
  if (moved != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    moved = linkat(folderFd_, name_.c_str(), folderFd_, name.c_str(), 0);
    if (moved == 0) unlinkat(folderFd_, name_.c_str(), 0);
  }
  if (moved != 0) return errno;
  ForgetOnTermination();
  name_.clear();
  close(fd_);  // the lock is held up to here; the data is already on disk
  fd_ = -1;
  return 0;
}

void TemporaryFile::SyncFolder() const { fsync(folderFd_); }

void TemporaryFile::Remove() {
  if (!name_.empty()) {
    TerminationBlock block;
    unlinkat(folderFd_, name_.c_str(), 0);
    ForgetOnTermination();
    name_.clear();
  }
  if (fd_ >= 0) close(fd_);  // after the removal: the lock keeps other runs' sweeps away
  fd_ = -1;
}

}  // namespace plyhost
