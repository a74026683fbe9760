#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/files.h"
#include "plyhost/cli/commands.h"
#include "plyhost/worker_start.h"

extern char** environ;

namespace plyhost {
namespace {

// The worker's number for its report pipe: the first after the standard streams.
constexpr int kWorkerReportFd = 3;

[[noreturn]] void CannotStart(int error) {
  throw PlyhostError(kExitFailure, "cannot start a worker: " + std::string(std::strerror(error)));
}

// The arguments this process was started with, program name first.
std::vector<std::string> OwnArguments() {
  std::string reason;
  const std::optional<std::string> line =
      base::ReadWholeFile("/proc/self/cmdline", base::FileKinds::kAnyButFolder, &reason);
  if (!line) throw PlyhostError(kExitFailure, "cannot start a worker: " + reason);
  std::vector<std::string> arguments;
  size_t start = 0;
  while (start < line->size()) {
    const size_t end = line->find('\0', start);
    arguments.push_back(line->substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return arguments;
}

}  // namespace

StartedWorker StartWorker(const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = OwnArguments();
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back("--worker-fd");
  arguments.push_back(std::to_string(kWorkerReportFd));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) CannotStart(errno);
  // The writing end must not already be the worker's number: dup2 onto itself would keep
  // close-on-exec.
  const int writing = fcntl(ends[1], F_DUPFD_CLOEXEC, kWorkerReportFd + 1);
  close(ends[1]);
  if (writing < 0) {
    close(ends[0]);
    CannotStart(errno);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writing, kWorkerReportFd);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(writing);
  if (spawned != 0) {
    close(ends[0]);
    CannotStart(spawned);
  }
  return StartedWorker{pid, ends[0]};
}

int WaitForWorker(const StartedWorker& worker) {
  int status = 0;
  while (waitpid(static_cast<pid_t>(worker.process), &status, 0) < 0) {
    if (errno != EINTR) return kExitFailure;
  }
  close(static_cast<int>(worker.reports));
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailure;
}

}  // namespace plyhost
