#include <pty.h>
#include <unistd.h>

#include "plyhost_fixture.h"

namespace plyhost_test {

Terminal OpenTerminal(unsigned short columns) {
  Terminal terminal;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  if (openpty(&terminal.main, &terminal.side, nullptr, nullptr, &size) != 0) return {};
  return terminal;
}

std::string ReadToEnd(Terminal& terminal) {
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

}  // namespace plyhost_test
