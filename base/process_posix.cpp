#include "base/process.h"

#include <sched.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace base {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path ProgramPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

unsigned UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
  return count > 0 ? static_cast<unsigned>(count) : std::thread::hardware_concurrency();
}

}  // namespace base

namespace base {

void EndAtOnce() {
  raise(SIGKILL);
  std::_Exit(137);
}

}  // namespace base
