#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "plyhost/save/background_flush.h"
#include "plyhost/signals.h"
#include "plyhost/temporary_file.h"

namespace plyhost {

struct TemporaryFile::State {
  int folderFd = -1;
  int fd = -1;
  std::string name;  // empty once moved into place or removed
  uint64_t written = 0;
  uint64_t writebackFrom = 0;  // the first byte whose writeback has not been started
  // Flushes every kFlushBytes while the file is written, so that Sync waits for little.
  std::unique_ptr<BackgroundFlush> flush;
};

namespace {

constexpr int kAttempts = 64;
// How much is written before its writeback is started.
constexpr uint64_t kWritebackBytes = uint64_t{8} << 20;
// How much is written between the flushes made while writing (background_flush.h).
constexpr uint64_t kFlushBytes = uint64_t{16} << 20;

// Runs in the signal handler: async-signal-safe calls only.
void RemoveNamed(const void* context) {
  const auto* state = static_cast<const TemporaryFile::State*>(context);
  unlinkat(state->folderFd, state->name.c_str(), 0);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Whether `name` in the folder is still the file open as fd.
bool StillNamed(int folderFd, const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  return fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Whether the open file is a temporary file left by a plyhost that is gone: a regular file
// of this user with one link, marked in its content, whose lock no process holds.
bool Abandoned(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
      info.st_uid != geteuid()) {
    return false;
  }
  char head[kTemporaryFileHeadBytes];
  size_t got = 0;
  while (got < sizeof head) {
    const ssize_t done = pread(fd, head + got, sizeof head - got, static_cast<off_t>(got));
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    if (done == 0) break;
    got += static_cast<size_t>(done);
  }
  const bool whole = static_cast<uint64_t>(info.st_size) <= got;
  return StartsAsTemporaryFile(std::string_view(head, got), whole) &&
         flock(fd, LOCK_EX | LOCK_NB) == 0;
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
    if (Abandoned(fd) && StillNamed(folderFd, name, fd)) unlinkat(folderFd, name.c_str(), 0);
    close(fd);
  }
  closedir(folder);
}

// Only a start: the bytes are not waited for here (Sync does that), and a file system that
// cannot start it early just writes them back later.
void StartWriteback(TemporaryFile::State& state) {
  sync_file_range(state.fd, static_cast<off_t>(state.writebackFrom),
                  static_cast<off_t>(state.written - state.writebackFrom), SYNC_FILE_RANGE_WRITE);
  state.writebackFrom = state.written;
}

// Removes the file unless it was moved, then closes it (after the removal: the lock keeps
// other runs' sweeps away until then).
void Remove(TemporaryFile::State& state) {
  state.flush.reset();  // its thread uses the descriptor
  if (!state.name.empty()) {
    TerminationBlock block;
    unlinkat(state.folderFd, state.name.c_str(), 0);
    ForgetOnTermination();
    state.name.clear();
  }
  if (state.fd >= 0) close(state.fd);
  state.fd = -1;
}

}  // namespace

std::string SaveErrorText(int error) { return std::strerror(error); }

TemporaryFile::TemporaryFile() : state_(std::make_unique<State>()) {}

TemporaryFile::~TemporaryFile() {
  Remove(*state_);
  if (state_->folderFd >= 0) close(state_->folderFd);
}

int TemporaryFile::Create(const std::string& folder) {
  State& s = *state_;
  s.folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (s.folderFd < 0) return errno;
  struct stat folderInfo {};
  if (fstat(s.folderFd, &folderInfo) == 0 &&
      FirstSweepOf(std::to_string(folderInfo.st_dev) + ":" + std::to_string(folderInfo.st_ino), folder)) {
    RemoveAbandoned(s.folderFd);
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = RandomTemporaryFileName();
    {
      TerminationBlock block;
      s.fd = openat(s.folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
      if (s.fd < 0) {
        if (errno == EEXIST) continue;
        return errno;
      }
      s.name = name;
      RunOnTermination(RemoveNamed, &s);
    }
    // Another run's sweep may have taken the new file between its creation and the lock;
    // that run removes it, and this one starts again with another name.
    if (flock(s.fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(s.folderFd, s.name, s.fd)) return 0;
    TerminationBlock block;
    ForgetOnTermination();
    close(s.fd);
    s.fd = -1;
    s.name.clear();
  }
  return EEXIST;
}

int TemporaryFile::Write(const char* data, size_t size, size_t& written) {
  written = 0;
  for (;;) {
    const ssize_t done = write(state_->fd, data, size);
    if (done >= 0) {
      written = static_cast<size_t>(done);
      state_->written += written;
      if (state_->written - state_->writebackFrom >= kWritebackBytes) StartWriteback(*state_);
      if (state_->written >= kFlushBytes) {
        if (!state_->flush) {
          const int fd = state_->fd;
          state_->flush = std::make_unique<BackgroundFlush>([fd] { return fdatasync(fd) == 0 ? 0 : errno; },
                                                            kFlushBytes);
        }
        state_->flush->Written(state_->written);
      }
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int TemporaryFile::TakePermissionsOf(const std::string& output) {
  mode_t mode = NewFileMode();
  struct stat info {};
  if (stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    mode = info.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  return fchmod(state_->fd, mode) == 0 ? 0 : errno;
}

int TemporaryFile::Sync() {
  // The fsync runs beside a flush under way (it waits for the pages that one writes too);
  // a write lost before now may have been told to that flush only.
  if (state_->flush) state_->flush->Halt();
  const int synced = fsync(state_->fd) == 0 ? 0 : errno;
  const int earlier = state_->flush ? state_->flush->Stop() : 0;
  return earlier != 0 ? earlier : synced;
}

int TemporaryFile::MoveTo(const std::string& name, bool replace) {
  State& s = *state_;
  TerminationBlock block;
  // Ended meanwhile (a worker whose parent is gone, say): the file is removed, not moved.
  if (block.Requested()) return EINTR;
  int moved = replace ? renameat(s.folderFd, s.name.c_str(), s.folderFd, name.c_str())
                      : renameat2(s.folderFd, s.name.c_str(), s.folderFd, name.c_str(),
                                  RENAME_NOREPLACE);
  if (moved != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    moved = linkat(s.folderFd, s.name.c_str(), s.folderFd, name.c_str(), 0);
    if (moved == 0) unlinkat(s.folderFd, s.name.c_str(), 0);
  }
  if (moved != 0) return errno;
  ForgetOnTermination();
  s.name.clear();
  s.flush.reset();
  close(s.fd);  // the lock is held up to here; the data is already on disk
  s.fd = -1;
  return 0;
}

void TemporaryFile::SyncFolder() const { fsync(state_->folderFd); }

}  // namespace plyhost
