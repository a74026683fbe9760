/*
 * Starts a program as a child process in a prepared setting and collects its exit status and
 * output through POSIX calls. StartProgram builds arguments, environment and descriptors before
 * the fork; the child then sets its folder, limits and streams and becomes the program.
 * FinishProgram waits for it and reads back the two in-memory files its streams wrote to. The
 * Running value carries the pid and those descriptors from one to the other, so a start is
 * finished once.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "plyhost_fixture.h"

extern char** environ;

namespace plyhost_test {
namespace {

// Uses pread from offset 0, not read: the child writes through a duplicate of this descriptor, so
// the shared file position stands after its last byte and a plain read would find nothing. An
// error ends the loop like the end of the file, with the text so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    offset += got;
  }
  return text;
}

// The descriptor a child's stream gets: `captured`, /dev/full, a pipe nobody reads, or
// none (-1: the child closes it).
int StreamFor(StreamTarget target, int captured) {
  if (target == StreamTarget::kClosed) return -1;
  if (target == StreamTarget::kFullDevice) return open("/dev/full", O_WRONLY | O_CLOEXEC);
  // A duplicate, so StartProgram can close what it gets from here whatever the target, while the
  // original stays open for FinishProgram.
  if (target == StreamTarget::kCaptured) return dup(captured);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -1;
  close(ends[0]);
  return ends[1];
}

}  // namespace

Running StartProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const RunSetup& setup) {
  std::vector<std::string> environment;
  // No launches and no display: a test never starts a mail client or opens a window. The
  // terminal type is the test's, not the caller's; and the setup's names replace their own.
  std::vector<std::string> dropped = {"PLYHOST_NO_LAUNCH=", "DISPLAY=", "WAYLAND_DISPLAY=",
                                      "QT_QPA_PLATFORM=", "TERM="};
  bool termGiven = false;
  for (const std::string& entry : setup.extraEnvironment) {
    const std::string name = entry.substr(0, entry.find('='));
    // The '=' holds the match to the whole name: "TERM=" drops TERM but not TERMINFO. An entry
    // without '=', such as "TERM", is dropped here and not added below, so the child runs without
    // that variable.
    dropped.push_back(name + "=");
    termGiven = termGiven || name == "TERM";
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool drop = false;
    for (const std::string& name : dropped) drop = drop || text.rfind(name, 0) == 0;
    if (!drop) environment.emplace_back(*entry);
  }
  environment.emplace_back("PLYHOST_NO_LAUNCH=1");
  if (!termGiven) environment.emplace_back("TERM=xterm-256color");
  for (const std::string& entry : setup.extraEnvironment) {
    if (entry.find('=') != std::string::npos) environment.push_back(entry);
  }

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPointers;
  // The pointers reach into the strings, so argv and environment must stay unchanged until execve.
  for (std::string& arg : argv) argvPointers.push_back(arg.data());
  argvPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (std::string& entry : environment) envPointers.push_back(entry.data());
  envPointers.push_back(nullptr);

  Running running;
  // Files rather than pipes: the child can write more than a pipe holds without anyone reading
  // meanwhile.
  running.out = memfd_create("plyhost-out", MFD_CLOEXEC);
  running.err = memfd_create("plyhost-err", MFD_CLOEXEC);
  if (running.out < 0 || running.err < 0) {
    ADD_FAILURE() << "memfd_create failed";
    return running;
  }
  const int childOut = StreamFor(setup.standardOutput, static_cast<int>(running.out));
  const int childErr = StreamFor(setup.standardError, static_cast<int>(running.err));
  // A socket whose other end has sent the file's bytes and closed (they fit its buffer).
  int socketInput = -1;
  // Filled before the fork, when nobody reads yet: a file larger than the socket's buffer would
  // block here for good. ends[1] is closed before the fork too, so no writer is left and the child
  // meets the end of input after the bytes.
  if (setup.standardInputOnSocket) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      ADD_FAILURE() << "socketpair failed";
      return running;
    }
    const int file = open(setup.standardInput.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[4096];
    ssize_t got = 0;
    while (file >= 0 && (got = read(file, buffer, sizeof buffer)) > 0) {
      if (write(ends[1], buffer, static_cast<size_t>(got)) != got) ADD_FAILURE() << "socket write";
    }
    if (file >= 0) close(file);
    close(ends[1]);
    socketInput = ends[0];
  }
  const pid_t child = fork();
  if (child == 0) {
    // A failed step leaves through _exit, which skips the exit handlers and stdio buffers copied
    // from the parent; 125, 126 and 127 stand for folder, standard input and exec. After chdir,
    // relative paths start from the new folder.
    if (chdir(folder.c_str()) != 0) _exit(125);
    if (setup.umask >= 0) umask(static_cast<mode_t>(setup.umask));
    if (setup.fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                         static_cast<rlim_t>(setup.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (socketInput >= 0) {
      if (dup2(socketInput, STDIN_FILENO) < 0) _exit(126);
    } else if (!setup.standardInput.empty()) {
      const int input = open(setup.standardInput.c_str(), O_RDONLY);
      if (input < 0 || dup2(input, STDIN_FILENO) < 0) _exit(126);
      if (lseek(STDIN_FILENO, setup.standardInputOffset, SEEK_SET) < 0) _exit(126);
    }
    if (setup.standardInputClosed) close(STDIN_FILENO);
    if (childOut >= 0) {
      dup2(childOut, STDOUT_FILENO);
    } else {
      close(STDOUT_FILENO);
    }
    const int errorFd = setup.standardErrorFd >= 0 ? setup.standardErrorFd : childErr;
    if (errorFd >= 0) {
      dup2(errorFd, STDERR_FILENO);
    } else {
      close(STDERR_FILENO);
    }
    alarm(setup.timeLimitSeconds);  // survives the exec: a hanging plyhost is ended
    execve(program.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  if (childOut >= 0) close(childOut);
  if (childErr >= 0) close(childErr);
  if (socketInput >= 0) close(socketInput);
  running.pid = child;
  return running;
}


RunResult FinishProgram(const Running& running) {
  RunResult result;
  int waitStatus = 0;
  if (running.pid < 0 || waitpid(running.pid, &waitStatus, 0) != running.pid) return result;
  // A child ended by a signal gets 128 plus its number: SIGALRM from the time limit gives 128 + 14
  // = 142.
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  result.out = ReadAll(static_cast<int>(running.out));
  result.err = ReadAll(static_cast<int>(running.err));
  close(static_cast<int>(running.out));
  close(static_cast<int>(running.err));
  return result;
}

int MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0 ? 0 : errno; }

std::filesystem::path NativePath(const std::string& utf8) { return utf8; }

std::string Utf8(const std::filesystem::path& path) { return path.string(); }

std::string PathFromTheRoot(const std::string& path) { return path; }

}  // namespace plyhost_test
