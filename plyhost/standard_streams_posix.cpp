/*
 * Writes standard output with the raw system call, bypassing the buffers of stdout and std::cout.
 */
#include <unistd.h>

#include <cerrno>

#include "plyhost/standard_streams.h"

namespace plyhost {

void PrepareStandardStreams() {}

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
