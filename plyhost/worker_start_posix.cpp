#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "plyhost/cli/command_line.h"
#include "plyhost/cli/commands.h"
#include "plyhost/report_pipes.h"
#include "plyhost/signals.h"
#include "plyhost/worker_start.h"
#include "plyhost/worker_start_fault.h"

extern char** environ;

namespace plyhost {
namespace {

constexpr const char* kEntryName = "PLYHOST_WORKER";
// The worker's number for its end of the channel: the first after the standard streams.
constexpr int kWorkerChannelFd = 3;

[[noreturn]] void CannotStart(int error) {
  throw PlyhostError(kExitFailure, "cannot start a worker: " + std::string(std::strerror(error)));
}

// This process's environment without any entry of that name, then the worker's entry.
std::vector<std::string> WorkerEnvironment() {
  const std::string prefix = std::string(kEntryName) + "=";
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*entry);
  }
  entries.push_back(prefix + std::to_string(getpid()) + ":" + std::to_string(kWorkerChannelFd));
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Whether fd is one end of a socket pair made by process `parent`.
bool IsChannelFrom(int fd, pid_t parent) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == parent;
}

}  // namespace

StartedWorker StartWorker(std::string_view task) {
  if (WorkerStartFails()) CannotStart(EMFILE);
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) CannotStart(errno);
  // The worker's end must not already be its number: dup2 onto itself would keep
  // close-on-exec.
  const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, kWorkerChannelFd + 1);
  close(ends[1]);
  if (theirs < 0) {
    const int error = errno;
    close(ends[0]);
    CannotStart(error);
  }
  std::vector<std::string> arguments = {kProgramName};
  std::vector<std::string> environment = WorkerEnvironment();
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, theirs, kWorkerChannelFd);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(theirs);
  if (spawned != 0) {
    close(ends[0]);
    CannotStart(spawned);
  }
  EndOnTermination(pid);
  // A worker that ends before it has read the task fails its items when its end is seen.
  if (WriteToPipe(ends[0], task)) shutdown(ends[0], SHUT_WR);
  return StartedWorker{pid, ends[0]};
}

int WaitForWorker(const StartedWorker& worker) {
  // Forgotten before it is reaped, so that its number is never signalled once reused.
  ForgetEndOnTermination(worker.process);
  int status = 0;
  while (waitpid(static_cast<pid_t>(worker.process), &status, 0) < 0) {
    if (errno != EINTR) return kExitFailure;
  }
  close(static_cast<int>(worker.reports));
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailure;
}

std::optional<WorkerChannel> TakeWorkerChannel() {
  const char* value = std::getenv(kEntryName);
  if (value == nullptr) return std::nullopt;
  const std::string entry(value);
  unsetenv(kEntryName);
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::optional<uint64_t> parent = base::ParseDigits(std::string_view(entry).substr(0, colon), 10);
  const std::optional<uint64_t> fd = base::ParseDigits(std::string_view(entry).substr(colon + 1), 10);
  if (!parent || !fd || *fd != kWorkerChannelFd) return std::nullopt;
  if (!IsChannelFrom(kWorkerChannelFd, static_cast<pid_t>(*parent))) return std::nullopt;
  // The parent ends its workers with SIGTERM, as the system does once it is gone: that
  // signal is answered here even when whoever started the parent had it ignored.
  struct sigaction current {};
  if (sigaction(SIGTERM, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
    signal(SIGTERM, SIG_DFL);
  }
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A parent that ended before the request took hold sends nothing: its worker ends now.
  if (getppid() != static_cast<pid_t>(*parent)) _exit(kExitFailure);
  fcntl(kWorkerChannelFd, F_SETFD, FD_CLOEXEC);
  return WorkerChannel{kWorkerChannelFd, kWorkerChannelFd};
}

std::optional<std::string> ReadWorkerTask(const WorkerChannel& channel) {
  std::string task;
  char buffer[1 << 14];
  while (true) {
    const ssize_t got = read(static_cast<int>(channel.task), buffer, sizeof buffer);
    if (got == 0) return task;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    task.append(buffer, static_cast<size_t>(got));
  }
}

}  // namespace plyhost
