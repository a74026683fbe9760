/*
 * Opens the path, checks the type on the descriptor and reads to the end, with Descriptor closing
 * the file on every way out.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  // Not copyable, since two copies would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> Refuse(std::string* reason, const char* why) {
  if (reason != nullptr) *reason = why;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::string* reason) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return Refuse(reason, std::strerror(errno));
  struct stat status {};
  // The error text is put into reason before the descriptor is closed, so close cannot change
  // errno first.
  if (::fstat(file.get(), &status) != 0) return Refuse(reason, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Refuse(reason, "not a regular file");
  std::string text;
  // The size only reserves memory; the loop decides where the file ends.
  if (status.st_size > 0) text.reserve(static_cast<size_t>(status.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR) continue;
      // What was read so far is dropped: the caller gets the whole content or none.
      return Refuse(reason, std::strerror(errno));
    }
    text.append(buffer, static_cast<size_t>(got));
  }
}
