#include "base/console.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace base {

bool StandardErrorIsTerminal() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return false;
  return isatty(STDERR_FILENO) == 1;
}

size_t StandardErrorColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1;
  return 79;
}

void PrepareStandardStreams() {
  // A descriptor 0, 1 or 2 left closed would be the next file the program opens (a
  // temporary output, say), and progress or error lines would be written into it. open()
  // takes the lowest free descriptor, so each closed one in turn is filled with the null
  // device.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}

int StandardStreamError() { return errno != 0 ? errno : EIO; }

int WriteStandardOutput(const char* data, size_t size, size_t& written) {
  written = 0;
  for (;;) {
    const ssize_t done = write(STDOUT_FILENO, data, size);
    if (done >= 0) {
      written = static_cast<size_t>(done);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

PseudoTerminal OpenPseudoTerminal(unsigned short columns) {
  PseudoTerminal terminal;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  if (openpty(&terminal.main, &terminal.side, nullptr, nullptr, &size) != 0) return {};
  return terminal;
}

std::string ReadPseudoTerminalToEnd(PseudoTerminal& terminal) {
  if (terminal.side >= 0) close(terminal.side);
  terminal.side = -1;
  std::string seen;
  char buffer[4096];
  ssize_t got = 0;
  // Once no process holds the side any more, reading the main end ends (EIO).
  while (terminal.main >= 0 && (got = read(terminal.main, buffer, sizeof buffer)) > 0) {
    seen.append(buffer, static_cast<size_t>(got));
  }
  if (terminal.main >= 0) close(terminal.main);
  terminal.main = -1;
  return seen;
}

}  // namespace base
