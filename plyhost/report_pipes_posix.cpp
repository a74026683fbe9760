/*
 * Waits on the worker pipes with poll and writes to them with write, trying again when a signal
 * interrupts.
 */
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "plyhost/cli/commands.h"
#include "plyhost/report_pipes.h"

namespace plyhost {

PipeBytes ReadFromAnyPipe(std::span<const intptr_t> pipes) {
  std::vector<pollfd> watched;
  for (const intptr_t pipe : pipes) watched.push_back(pollfd{static_cast<int>(pipe), POLLIN, 0});
  while (true) {
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw PlyhostError(kExitFailure, std::string("cannot wait for the workers: ") +
                                           std::strerror(errno));
    }
    for (size_t w = 0; w < watched.size(); ++w) {
      // Any event counts, not only POLLIN: a closed writer can show as POLLHUP alone, and the read
      // then returns 0, which gives the empty bytes that mean the end.
      if (watched[w].revents == 0) continue;
      char buffer[1 << 14];
      const ssize_t got = read(watched[w].fd, buffer, sizeof buffer);
      // This leaves only the for loop, so the pipes are polled afresh.
      if (got < 0 && errno == EINTR) break;
      // A read that fails otherwise is taken as the pipe's end, as a worker gone.
      return PipeBytes{w, got > 0 ? std::string(buffer, static_cast<size_t>(got)) : ""};
    }
  }
}

bool WriteToPipe(intptr_t pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = write(static_cast<int>(pipe), bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take less than it was offered: if 10 of 100 bytes go, the next round offers the
    // other 90.
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

}  // namespace plyhost
