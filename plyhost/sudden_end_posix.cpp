/*
 * Raises SIGKILL on itself; _Exit keeps the noreturn promise if raise returns.
 */
#include <csignal>
#include <cstdlib>

#include "plyhost/sudden_end.h"

namespace plyhost {

void EndAtOnce() {
  raise(SIGKILL);
  std::_Exit(137);
}

}  // namespace plyhost
