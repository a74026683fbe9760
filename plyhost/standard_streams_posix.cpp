#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "plyhost/standard_streams.h"

namespace plyhost {

void PrepareStandardStreams() {
  // A descriptor 0, 1 or 2 left closed would be the next file plyhost opens (a temporary
  // output, say), and progress or error lines would be written into it. open() takes the
  // lowest free descriptor, so each closed one in turn is filled with the null device.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

int StandardStreamError() { return errno != 0 ? errno : EIO; }

int StandardOutputSink::Write(const char* data, size_t size, size_t& written) {
  written = 0;
  for (;;) {
    const ssize_t done = write(STDOUT_FILENO, data, size);
    if (done >= 0) {
      written = static_cast<size_t>(done);
      return 0;
    }
    // A signal that came before any byte was written only repeats the call.
    if (errno != EINTR) return errno;
  }
}

}  // namespace plyhost
