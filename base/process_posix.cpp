#include "base/process.h"

#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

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

bool ReadFromAnyPipe(std::span<const intptr_t> pipes, PipeBytes& got, std::string& why) {
  std::vector<pollfd> watched;
  for (const intptr_t pipe : pipes) watched.push_back(pollfd{static_cast<int>(pipe), POLLIN, 0});
  while (true) {
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    for (size_t w = 0; w < watched.size(); ++w) {
      if (watched[w].revents == 0) continue;
      char buffer[1 << 14];
      const ssize_t count = read(watched[w].fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) break;
      // A read that fails otherwise is taken as the pipe's end, as a writer gone.
      got = PipeBytes{w, count > 0 ? std::string(buffer, static_cast<size_t>(count)) : ""};
      return true;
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
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

intptr_t OpenWithDesktop(bool mail, void*, const char* target, std::string& why) {
  const char* program = mail ? "xdg-email" : "xdg-open";
  std::vector<char> programArg(program, program + std::strlen(program) + 1);
  std::vector<char> textArg(target, target + std::strlen(target) + 1);
  char* argv[] = {programArg.data(), textArg.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    why = std::string("cannot start ") + program + ": " + std::strerror(error);
    return -1;
  }
  return pid;
}

bool ReapIfEnded(intptr_t process) {
  int status = 0;
  return waitpid(static_cast<pid_t>(process), &status, WNOHANG) != 0;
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
