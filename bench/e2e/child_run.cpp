/*
 * Forks a child for each step, then blocks in wait4, which yields the exit status and that child's
 * resource usage together. Both entry points take the start time before fork, so the seconds
 * include starting the process. Wait turns the figures into a Measured or throws.
 */
#include "child_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace e2e {
namespace {

Measured Wait(pid_t child, std::chrono::steady_clock::time_point start, const std::string& what) {
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("wait4 failed for " + what);
  Measured measured;
  measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Linux counts ru_maxrss in KiB: 2048 becomes 2097152 bytes.
  measured.peakBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  measured.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // Death by a signal fails too. The message shows the raw wait status, so exit code 1 reads as
  // 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(what + " failed (status " + std::to_string(status) + ")");
  }
  return measured;
}

}  // namespace

Measured RunProgram(const std::vector<std::string>& argv, const std::string& stdoutPath) {
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("/dev/null", O_WRONLY);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    execvp(args[0], args.data());
    // Reached only when execvp fails; Wait then reports status 32512 (127 * 256). _exit skips the
    // atexit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  return Wait(child, start, argv.front());
}

Measured RunInChild(const std::function<int()>& step) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // What the step changes in memory stays in the child; only its result's low 8 bits come back.
  if (child == 0) _exit(step());
  return Wait(child, start, "a measured step");
}

}  // namespace e2e
