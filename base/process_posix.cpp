#include "base/process.h"

#include <csignal>
#include <cstdlib>

namespace base {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace base

namespace base {

void EndAtOnce() {
  raise(SIGKILL);
  std::_Exit(137);
}

}  // namespace base
