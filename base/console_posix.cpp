#include "base/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace base {

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

size_t StandardErrorColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col - 1;
  return 79;
}

}  // namespace base
