#include "minihost/plyhost_atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>

#include "minihost/plyhost_commands.h"
#include "minihost/plyhost_output.h"
#include "minihost/scene_file.h"

namespace plyhost {
namespace {

// An output stream buffer over a file descriptor that remembers the first write error.
class FdStreamBuf final : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    const char* next = pbase();
    while (error_ == 0 && next < pptr()) {
      const ssize_t written = write(fd_, next, static_cast<size_t>(pptr() - next));
      if (written < 0) {
        if (errno != EINTR) error_ = errno;
        continue;
      }
      next += written;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
  }

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

// The temporary file: removed when destroyed unless it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty() && !renamed_) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool Create() {
    fd_ = mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) path_.clear();
    return fd_ >= 0;
  }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  void MarkRenamed() { renamed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The permission bits the result gets: those of the file being replaced (the link's
// target for a symbolic link), else those of a new file.
mode_t ResultMode(const std::string& output) {
  struct stat info {};
  if (stat(output.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return NewFileMode();
}

bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace) {
  if (replace) return rename(from.c_str(), to.c_str()) == 0;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A file system without the no-replace rename: the output was checked absent before.
  if (errno == EINVAL || errno == ENOSYS) return rename(from.c_str(), to.c_str()) == 0;
  return false;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the rename is done; a folder that cannot be synced changes nothing now
  close(fd);
}

[[noreturn]] void Fail(const std::string& output, const char* what, int error) {
  throw PlyhostError(kExitFailure,
                     "cannot write " + output + ": " + what + ": " + std::strerror(error));
}

}  // namespace

void SaveSceneAtomically(const minihost::Scene& scene, const std::string& output, bool replace) {
  const std::string folder = FolderOf(output);
  const std::string name = output.substr(output.rfind('/') + 1);
  TemporaryFile temporary(folder + "/." + name + ".plyhost-XXXXXX");
  if (!temporary.Create()) Fail(output, "temporary file", errno);
  if (fchmod(temporary.Fd(), ResultMode(output)) != 0) Fail(output, "permissions", errno);

  FdStreamBuf buffer(temporary.Fd());
  std::ostream stream(&buffer);
  minihost::SaveScene(scene, stream);
  stream.flush();
  if (buffer.Error() != 0) Fail(output, "write", buffer.Error());
  if (!stream) Fail(output, "write", EIO);
  if (fsync(temporary.Fd()) != 0) Fail(output, "flush to disk", errno);
  if (!temporary.Close()) Fail(output, "close", errno);
  if (!MoveIntoPlace(temporary.Path(), output, replace)) Fail(output, "rename", errno);
  temporary.MarkRenamed();
  SyncFolder(folder);
}

}  // namespace plyhost
