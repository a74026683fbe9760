#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/background_flush.h"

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

namespace base {

struct NewFileInFolder::State {
  int folderFd = -1;
  int fd = -1;
  std::string name;  // empty once moved into place or removed
  uint64_t written = 0;
  uint64_t writebackFrom = 0;  // the first byte whose writeback has not been started
  // Flushes every kFlushBytes while the file is written, so that Sync waits for little.
  std::unique_ptr<BackgroundFlush> flush;
};

namespace {

// How much is written before its writeback is started.
constexpr uint64_t kWritebackBytes = uint64_t{8} << 20;
// How much is written between the flushes made while writing (background_flush.h).
constexpr uint64_t kFlushBytes = uint64_t{16} << 20;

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

// Whether the open file is one a writer that is gone left: a regular file of this user
// with one link, its head passing the test, whose lock no process holds.
bool Left(int fd, const NewFileInFolder::LeftFiles& left) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
      info.st_uid != geteuid()) {
    return false;
  }
  std::vector<char> head(left.headBytes);
  size_t got = 0;
  while (got < head.size()) {
    const ssize_t done = pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    if (done == 0) break;
    got += static_cast<size_t>(done);
  }
  const bool whole = static_cast<uint64_t>(info.st_size) <= got;
  return left.isLeftHead(std::string_view(head.data(), got), whole) &&
         flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Only a start: the bytes are not waited for here (Sync does that), and a file system that
// cannot start it early just writes them back later.
void StartWriteback(NewFileInFolder::State& state) {
  sync_file_range(state.fd, static_cast<off_t>(state.writebackFrom),
                  static_cast<off_t>(state.written - state.writebackFrom), SYNC_FILE_RANGE_WRITE);
  state.writebackFrom = state.written;
}

}  // namespace

NewFileInFolder::NewFileInFolder() : state_(std::make_unique<State>()) {}

NewFileInFolder::~NewFileInFolder() {
  Close();
  if (state_->folderFd >= 0) close(state_->folderFd);
}

int NewFileInFolder::OpenFolder(const std::string& folder) {
  state_->folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return state_->folderFd < 0 ? errno : 0;
}

std::optional<std::string> NewFileInFolder::FolderKey() const {
  struct stat info {};
  if (fstat(state_->folderFd, &info) != 0) return std::nullopt;
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

void NewFileInFolder::RemoveLeftFiles(const LeftFiles& left) const {
  const int folderFd = state_->folderFd;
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
    if (!left.isLeftName(name)) continue;
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (Left(fd, left) && StillNamed(folderFd, name, fd)) unlinkat(folderFd, name.c_str(), 0);
    close(fd);
  }
  closedir(folder);
}

int NewFileInFolder::Create(const std::string& name) {
  State& s = *state_;
  s.fd = openat(s.folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (s.fd < 0) return errno;
  s.name = name;
  s.written = 0;
  s.writebackFrom = 0;
  return 0;
}

bool NewFileInFolder::LockAndStillNamed() {
  const State& s = *state_;
  return flock(s.fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(s.folderFd, s.name, s.fd);
}

bool NewFileInFolder::Named() const { return !state_->name.empty(); }

// Async-signal-safe: unlinkat only.
void NewFileInFolder::RemoveNameOf(const void* file) {
  const State& s = *static_cast<const NewFileInFolder*>(file)->state_;
  unlinkat(s.folderFd, s.name.c_str(), 0);
}

void NewFileInFolder::RemoveName() {
  if (state_->name.empty()) return;
  RemoveNameOf(this);
  state_->name.clear();
}

void NewFileInFolder::Close() {
  State& s = *state_;
  s.flush.reset();  // its thread uses the descriptor
  s.name.clear();
  if (s.fd >= 0) close(s.fd);
  s.fd = -1;
}

int NewFileInFolder::Write(const char* data, size_t size, size_t& written) {
  State& s = *state_;
  written = 0;
  for (;;) {
    const ssize_t done = write(s.fd, data, size);
    if (done >= 0) {
      written = static_cast<size_t>(done);
      s.written += written;
      if (s.written - s.writebackFrom >= kWritebackBytes) StartWriteback(s);
      if (s.written >= kFlushBytes) {
        if (!s.flush) {
          const int fd = s.fd;
          s.flush = std::make_unique<BackgroundFlush>([fd] { return fdatasync(fd) == 0 ? 0 : errno; }, kFlushBytes);
        }
        s.flush->Written(s.written);
      }
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int NewFileInFolder::TakePermissionsOf(const std::string& output) {
  mode_t mode = NewFileMode();
  struct stat info {};
  if (stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    mode = info.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  return fchmod(state_->fd, mode) == 0 ? 0 : errno;
}

int NewFileInFolder::Sync() {
  State& s = *state_;
  // The fsync runs beside a flush under way (it waits for the pages that one writes too);
  // a write lost before now may have been told to that flush only.
  if (s.flush) s.flush->Halt();
  const int synced = fsync(s.fd) == 0 ? 0 : errno;
  const int earlier = s.flush ? s.flush->Stop() : 0;
  return earlier != 0 ? earlier : synced;
}

int NewFileInFolder::CheckMoveTo(const std::string&, bool) const { return 0; }

int NewFileInFolder::MoveTo(const std::string& name, bool replace) {
  State& s = *state_;
  int moved = replace ? renameat(s.folderFd, s.name.c_str(), s.folderFd, name.c_str())
                      : renameat2(s.folderFd, s.name.c_str(), s.folderFd, name.c_str(),
                                  RENAME_NOREPLACE);
  if (moved != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the no-replace rename: a hard link refuses an existing name too.
    moved = linkat(s.folderFd, s.name.c_str(), s.folderFd, name.c_str(), 0);
    if (moved == 0) unlinkat(s.folderFd, s.name.c_str(), 0);
  }
  if (moved != 0) return errno;
  Close();  // the lock is held up to here; the data is already on disk
  return 0;
}

void NewFileInFolder::SyncFolder() const { fsync(state_->folderFd); }

std::string WrittenFileErrorText(int error) { return std::strerror(error); }

}  // namespace base

namespace base {

intptr_t OpenCapture() { return memfd_create("captured", MFD_CLOEXEC); }

std::string ReadCapture(intptr_t capture) {
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(static_cast<int>(capture), buffer, sizeof buffer, offset);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    offset += got;
  }
  return text;
}

intptr_t OpenBrokenPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

intptr_t OpenFullDevice() { return open("/dev/full", O_WRONLY | O_CLOEXEC); }

intptr_t OpenForReadingAt(const std::string& path, long offset) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (lseek(fd, offset, SEEK_SET) < 0) {
    close(fd);
    return -1;
  }
  return fd;
}

intptr_t SocketWithBytes(const std::string& bytes) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t done = write(ends[1], bytes.data() + sent, bytes.size() - sent);
    if (done <= 0) break;
    sent += static_cast<size_t>(done);
  }
  close(ends[1]);
  if (sent < bytes.size()) {
    close(ends[0]);
    return -1;
  }
  return ends[0];
}

void CloseStream(intptr_t stream) {
  if (stream >= 0) close(static_cast<int>(stream));
}

int MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0 ? 0 : errno; }

std::string PathFromTheRoot(const std::string& path) { return path; }

}  // namespace base
