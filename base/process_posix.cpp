/*
 * Starts child processes on Linux, passes bytes to and from them, waits for them and ends them
 * together with this process. A helper is this same executable run again: StartHelper gives it one
 * end of a socket pair and an environment entry, TakeChannelFromParent checks both in the child,
 * and ReadTaskFromParent reads until SendTaskAndEnd shuts the parent's sending direction. Other
 * programs go through StartProgram and WaitForProgram. The termination functions share atomic
 * slots of process ids, which a signal handler may read at almost any moment, and a gate whose
 * holds block the terminating signals.
 */
#include "base/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "base/text.h"

extern char** environ;

namespace base {
namespace {

// The helper's number for its end of the channel: the first after the standard streams.
constexpr int kHelperChannelFd = 3;

// This process's environment without any entry of that name, then the helper's entry.
std::vector<std::string> HelperEnvironment(const char* entry) {
  // The equals sign is part of the prefix, so for an entry named TASK the variable TASK=1 is
  // dropped while TASKS=1 stays.
  const std::string prefix = std::string(entry) + "=";
  std::vector<std::string> entries;
  for (char** own = environ; *own != nullptr; ++own) {
    if (std::strncmp(*own, prefix.c_str(), prefix.size()) != 0) entries.emplace_back(*own);
  }
  // A parent with process id 4711 writes 4711:3, which TakeChannelFromParent splits at the colon.
  entries.push_back(prefix + std::to_string(getpid()) + ":" + std::to_string(kHelperChannelFd));
  return entries;
}

// The pointers lead into the strings themselves, so words must outlive the result and stay
// unchanged while it is used. The closing null is how exec finds the end of the array.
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
  // For a socket pair the kernel records the process that created it as the peer, so this is the
  // parent's id although the end is now held by the child.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == parent;
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path ProgramPath() {
  std::vector<char> buffer(4096);
  for (;;) {
    // readlink neither adds a terminating zero nor reports a cut path, so a length equal to the
    // buffer's counts as cut and the buffer doubles: 4096, then 8192.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Blocks until a pipe has bytes or has ended and returns a single read from the first ready one,
// up to 16384 bytes. got carries the index within pipes, and empty bytes mean the end. An ended
// pipe stays ready, so the caller must leave it out of the next call or it is reported again.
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
      // Any bit counts, not just POLLIN: a writer that has gone may show as POLLHUP alone, and the
      // read below then finds the end.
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

// A reader that has gone gives false through EPIPE only because InstallTerminationEntries ignores
// SIGPIPE; with the default action the write would end this process.
bool WriteToPipe(intptr_t pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = write(static_cast<int>(pipe), bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take just a part: if 65536 of 100000 bytes are accepted, the next round sends the
    // remaining 34464.
    bytes.remove_prefix(static_cast<size_t>(done));
  }
  return true;
}

intptr_t OpenWithDesktop(bool mail, void*, const char* target, std::string& why) {
  const char* program = mail ? "xdg-email" : "xdg-open";
  // argv wants writable characters, so both words are copied, each with its terminating zero.
  std::vector<char> programArg(program, program + std::strlen(program) + 1);
  std::vector<char> textArg(target, target + std::strlen(target) + 1);
  char* argv[] = {programArg.data(), textArg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error code itself, which is why errno is not consulted. On success
  // the caller gets the launcher's id and has to pass it to ReapIfEnded until that answers true,
  // or a zombie remains.
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    why = std::string("cannot start ") + program + ": " + std::strerror(error);
    return -1;
  }
  return pid;
}

bool ReapIfEnded(intptr_t process) {
  int status = 0;
  // With WNOHANG a running child gives 0. Its id, once reaped, and -1, when there is no such
  // child, both count as ended, so a caller does not keep asking.
  return waitpid(static_cast<pid_t>(process), &status, WNOHANG) != 0;
}

unsigned UsableCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Counts the cores this process may be scheduled on: pinned to 2 cores of a 16-core machine, it
  // gets 2. If the affinity cannot be read the machine's count is used, which the standard library
  // may give as 0 when unknown.
  const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
  return count > 0 ? static_cast<unsigned>(count) : std::thread::hardware_concurrency();
}

}  // namespace base

namespace base {

void EndAtOnce() {
  // SIGKILL cannot be caught or held off, so no handler, destructor or exit function runs.
  raise(SIGKILL);
  std::_Exit(137);
}

std::optional<StartedHelper> StartHelper(const char* name, const char* entry, intptr_t&,
                                         std::string& why) {
  const auto failed = [&why](int error) {
    why = std::strerror(error);
    return std::nullopt;
  };
  int ends[2];
  // Close-on-exec keeps both ends out of programs started later. A stray copy of the helper's end
  // would stop the parent from seeing the channel end when the helper is gone.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return failed(errno);
  // The helper's end must not already be its number: dup2 onto itself would keep
  // close-on-exec.
  const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, kHelperChannelFd + 1);
  close(ends[1]);
  if (theirs < 0) {
    const int error = errno;
    close(ends[0]);
    return failed(error);
  }
  std::vector<std::string> arguments = {name};
  std::vector<std::string> environment = HelperEnvironment(entry);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate made by dup2 does not carry close-on-exec, so number 3 is the one descriptor of
  // the pair that survives into the helper.
  posix_spawn_file_actions_adddup2(&actions, theirs, kHelperChannelFd);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its copy of the helper's end, or reads on ends[0] would go on waiting
  // after the helper has ended.
  close(theirs);
  if (spawned != 0) {
    close(ends[0]);
    return failed(spawned);
  }
  // Sending and receiving use the same descriptor, so it must be closed once; WaitForHelper does
  // that through receive.
  return StartedHelper{pid, ends[0], ends[0]};
}

// The same text StartHelper puts in why for EMFILE, so the two can be compared.
std::string NoDescriptorLeftText() { return std::strerror(EMFILE); }

void SendTaskAndEnd(const StartedHelper& helper, std::string_view task) {
  // Only the sending direction is shut: the helper's read returns 0 while its answers can still
  // come back over the same socket.
  if (WriteToPipe(helper.send, task)) shutdown(static_cast<int>(helper.send), SHUT_WR);
}

std::optional<int> WaitForHelper(const StartedHelper& helper, void (*forget)(intptr_t process)) {
  // Forgotten before it is reaped: after waitpid the system may give the id to another process,
  // and a slot still holding it would get that one signalled.
  forget(helper.process);
  int status = 0;
  while (waitpid(static_cast<pid_t>(helper.process), &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  close(static_cast<int>(helper.receive));
  // A helper ended by signal 9 gives kStatusBySignal + 9, one that exited gives its own status
  // from 0 to 255.
  if (WIFSIGNALED(status)) return kStatusBySignal + WTERMSIG(status);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

// Gives the default result unless the entry parses, names descriptor 3 and that descriptor is a
// socket made by the named parent. With parent 4711, 4711:3 can pass and 4711:4 cannot.
ChannelFromParent TakeChannelFromParent(const char* entryName) {
  const char* value = std::getenv(entryName);
  if (value == nullptr) return {};
  const std::string entry(value);
  // The value was copied first because it points into the environment being changed. Removing the
  // entry keeps it from programs this process starts.
  unsetenv(entryName);
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return {};
  const std::optional<uint64_t> parent = ParseDigits(std::string_view(entry).substr(0, colon), 10);
  const std::optional<uint64_t> fd = ParseDigits(std::string_view(entry).substr(colon + 1), 10);
  if (!parent || !fd || *fd != kHelperChannelFd) return {};
  if (!IsChannelFrom(kHelperChannelFd, static_cast<pid_t>(*parent))) return {};
  // The parent ends its helpers with SIGTERM, as the system does once it is gone: that
  // signal is answered here even when whoever started the parent had it ignored.
  struct sigaction current {};
  if (sigaction(SIGTERM, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
    signal(SIGTERM, SIG_DFL);
  }
  // This has to come before the getppid check: in the other order a parent ending between the two
  // would go unnoticed.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // A parent that ended before the request took hold sends nothing.
  if (getppid() != static_cast<pid_t>(*parent)) return {ChannelFromParent::State::kParentGone};
  // Number 3 had to stay open across the exec that started this helper; from here on it must not
  // leak into programs the helper starts.
  fcntl(kHelperChannelFd, F_SETFD, FD_CLOEXEC);
  return {ChannelFromParent::State::kTaken, kHelperChannelFd, kHelperChannelFd};
}

std::optional<std::string> ReadTaskFromParent(const ChannelFromParent& channel) {
  std::string task;
  char buffer[1 << 14];
  while (true) {
    const ssize_t got = read(static_cast<int>(channel.task), buffer, sizeof buffer);
    // Zero bytes mean the sending side was shut, so the task is complete. A failed read gives
    // nothing rather than a partial task, and the descriptor stays open for the answers.
    if (got == 0) return task;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    task.append(buffer, static_cast<size_t>(got));
  }
}

namespace {

// The position in this array is also the bit number in blockedByHolds: SIGINT is 1, SIGTERM 2,
// SIGHUP 4. Hold and release must see the same order.
constexpr std::array<int, 3> kTerminating = {SIGINT, SIGTERM, SIGHUP};

// How long the processes ended with this one get to remove their temporary files before
// they are killed (a save holds off SIGTERM while it flushes or moves its file), in steps.
constexpr int kEndWaitSteps = 1000;
// Ten milliseconds a step, so 1000 steps come to about ten seconds.
constexpr timespec kEndWaitStep = {0, 10'000'000};

sigset_t TerminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kTerminating) sigaddset(&set, signal);
  return set;
}

void SignalAll(std::span<std::atomic<intptr_t>> processes, int signal) {
  for (std::atomic<intptr_t>& slot : processes) {
    const intptr_t pid = slot.load();
    // Beyond skipping free slots, the test matters because kill treats 0 and negative ids as whole
    // groups of processes.
    if (pid > 0) kill(static_cast<pid_t>(pid), signal);
  }
}

// Whether every one has ended; those that have are reaped and their slots freed.
bool ReapAll(std::span<std::atomic<intptr_t>> processes, int options) {
  bool all = true;
  for (std::atomic<intptr_t>& slot : processes) {
    const intptr_t pid = slot.load();
    if (pid <= 0) continue;
    pid_t reaped = 0;
    do {
      reaped = waitpid(static_cast<pid_t>(pid), nullptr, options);
    } while (reaped < 0 && errno == EINTR);
    // Zero is possible only with WNOHANG and means still running, so the slot is kept. An id gives
    // its slot back when reaped, and also when waitpid fails because it is no child any more.
    if (reaped == 0) {
      all = false;
    } else {
      slot.store(0);
    }
  }
  return all;
}

}  // namespace

// Runs inside a signal handler, so answer must keep to async-signal-safe calls. errno is put back
// because the interrupted code may be about to read it.
void AnswerSignal(int signal, AnswerToTermination answer) {
  const int savedErrno = errno;
  answer();
  errno = savedErrno;
  struct sigaction fallback {};
  // Ending by the signal itself, not by an exit status, lets whoever started the program see why
  // it ended.
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered, now with the default action, when the handler returns
}

int AnswerConsoleEvent(unsigned long, AnswerToTermination) { return 0; }

void InstallTerminationEntries(void (*onSignal)(int), int (*)(unsigned long)) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // With both ignored, a write to a closed pipe or past the file size limit fails with EPIPE or
  // EFBIG and can be handled. An ignored signal stays ignored across exec, so started programs
  // inherit this.
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);

  struct sigaction answer {};
  answer.sa_handler = onSignal;
  // All three are blocked while one is answered, so a second one cannot interrupt the answer
  // halfway.
  answer.sa_mask = TerminatingSet();
  for (const int signal : kTerminating) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // A signal ignored by whoever started the program stays so.
    if (current.sa_handler != SIG_IGN) sigaction(signal, &answer, nullptr);
  }
}

void HoldTermination(TerminationGate& gate) {
  // Holds nest: only the outermost one blocks the signals, and only its matching release unblocks
  // them.
  if (gate.depth++ > 0) return;
  const sigset_t set = TerminatingSet();
  sigset_t before;
  sigemptyset(&before);
  sigprocmask(SIG_BLOCK, &set, &before);
  gate.blockedByHolds = 0;
  for (size_t i = 0; i < kTerminating.size(); ++i) {
    // Only signals that were not blocked before are noted. If SIGHUP already was, the bits are 1 |
    // 2 = 3 and the release leaves SIGHUP blocked.
    if (sigismember(&before, kTerminating[i]) != 1) gate.blockedByHolds |= 1 << i;
  }
}

void ReleaseTermination(TerminationGate& gate) {
  if (--gate.depth > 0) return;
  sigset_t set;
  sigemptyset(&set);
  for (size_t i = 0; i < kTerminating.size(); ++i) {
    if ((gate.blockedByHolds & (1 << i)) != 0) sigaddset(&set, kTerminating[i]);
  }
  // A signal that came during the hold has been pending and is delivered here.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The handler's mask already keeps the other terminating signals out, so entering and leaving need
// no work.
void EnterAnswer(TerminationGate&) {}

void LeaveAnswer(TerminationGate&) {}

// Inside a hold a blocked signal stays pending, so this lets long work notice it without waiting
// for the release.
bool TerminationSignalPending() {
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  for (const int signal : kTerminating) {
    if (sigismember(&pending, signal) == 1) return true;
  }
  return false;
}

void EndWithThis(TerminationGate&, std::span<std::atomic<intptr_t>> slots, intptr_t process) {
  for (std::atomic<intptr_t>& slot : slots) {
    intptr_t free = 0;
    // The exchange claims a free slot, one holding 0, in a single step, so a handler that
    // interrupts it reads either 0 or the full id.
    if (slot.compare_exchange_strong(free, process)) return;
  }
}

void ForgetEndWithThis(TerminationGate&, std::span<std::atomic<intptr_t>> slots,
                       intptr_t process) {
  for (std::atomic<intptr_t>& slot : slots) {
    // A failed exchange overwrites held with the slot's value, so each round needs a fresh copy.
    intptr_t held = process;
    if (slot.compare_exchange_strong(held, 0)) return;
  }
}

// Asks first, then forces. Slots freed by ReapAll are skipped by the second SignalAll, so SIGKILL
// does not reach an id that has since been reused. The last ReapAll may block because SIGKILL
// cannot be refused.
void EndWithThisProcess(TerminationGate&, std::span<std::atomic<intptr_t>> processes) {
  SignalAll(processes, SIGTERM);
  for (int step = 0; step < kEndWaitSteps && !ReapAll(processes, WNOHANG); ++step) {
    nanosleep(&kEndWaitStep, nullptr);
  }
  SignalAll(processes, SIGKILL);
  ReapAll(processes, 0);
}

std::optional<StartedProgram> StartProgram(const ProgramStart& start, std::string& why) {
  // All strings and pointer arrays are built before the fork: if other threads exist, the child
  // may make only async-signal-safe calls, and an allocation there could wait forever on a lock
  // another thread held.
  std::vector<std::string> argv = {start.program};
  argv.insert(argv.end(), start.words.begin(), start.words.end());
  std::vector<std::string> environment = start.environment;
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(environment);
  const pid_t child = fork();
  if (child < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (child == 0) {
    // Past the fork a failure can no longer reach why. It shows up as an exit status from
    // WaitForProgram: 125 for the folder, 126 for a stream, 127 for the exec. A relative program
    // path is resolved after this change of folder.
    if (chdir(start.folder.c_str()) != 0) _exit(125);
    if (start.umask >= 0) umask(static_cast<mode_t>(start.umask));
    if (start.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(start.fileSizeLimit),
                         static_cast<rlim_t>(start.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    const intptr_t streams[3] = {start.input, start.output, start.error};
    for (int fd = 0; fd < 3; ++fd) {
      // kNoStream leaves the number closed and kOwnStream leaves it as inherited; other values are
      // duplicated onto it.
      if (streams[fd] == kNoStream) {
        close(fd);
      } else if (streams[fd] != kOwnStream && dup2(static_cast<int>(streams[fd]), fd) < 0) {
        _exit(126);
      }
    }
    alarm(start.timeLimitSeconds);  // survives the exec: a program that hangs is ended
    execve(start.program.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  return StartedProgram{child, static_cast<int>(child)};
}

// The limit is not needed here because the alarm set in StartProgram travels with the program. If
// SIGALRM ends it, the result is kStatusBySignal + 14.
std::optional<int> WaitForProgram(const StartedProgram& program, unsigned) {
  int status = 0;
  const pid_t pid = static_cast<pid_t>(program.process);
  pid_t waited = -1;
  do {
    waited = waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != pid) return std::nullopt;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kStatusBySignal + WTERMSIG(status);
}

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  return entries;
}

}  // namespace base
