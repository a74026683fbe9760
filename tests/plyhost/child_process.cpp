// Starting plyhost for a test and waiting for it, through base/process.h: its standard
// output and error captured in memory files, or given a stream that fails; its environment
// this process's, less what a test must not inherit, plus the setup's entries.
#include <string_view>

#include "base/files.h"
#include "base/process.h"
#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Whether the entry sets one of the names (each "NAME="), as the system compares names.
bool SetsOneOf(std::string_view entry, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (entry.size() < name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      char a = entry[i];
      char b = name[i];
      if (base::kEnvironmentNamesIgnoreCase) {
        a = a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a;
        b = b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b;
      }
      same = a == b;
    }
    if (same) return true;
  }
  return false;
}

// No launches: a test never starts a mail client. POSIX: no display either, and the
// terminal type is the test's, not the caller's (under wine the display is the tests'
// Xvfb, which the Win32 dialogs need). The setup's names replace their own; one without a
// value is removed.
std::vector<std::string> ChildEnvironment(const RunSetup& setup) {
  std::vector<std::string> dropped = {"PLYHOST_NO_LAUNCH="};
  if (kPosixProgram) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "TERM="}) {
      dropped.emplace_back(name);
    }
  }
  bool termGiven = false;
  for (const std::string& entry : setup.extraEnvironment) {
    const std::string name = entry.substr(0, entry.find('='));
    dropped.push_back(name + "=");
    termGiven = termGiven || name == "TERM";
  }
  std::vector<std::string> environment;
  for (const std::string& entry : base::OwnEnvironment()) {
    if (!SetsOneOf(entry, dropped)) environment.push_back(entry);
  }
  environment.emplace_back("PLYHOST_NO_LAUNCH=1");
  if (kPosixProgram && !termGiven) environment.emplace_back("TERM=xterm-256color");
  for (const std::string& entry : setup.extraEnvironment) {
    if (entry.find('=') != std::string::npos) environment.push_back(entry);
  }
  return environment;
}

// The stream a child's output or error gets: `captured`, /dev/full, a pipe nobody reads, or
// none (the child closes it).
intptr_t StreamFor(StreamTarget target, intptr_t captured) {
  switch (target) {
    case StreamTarget::kCaptured:
      return captured;
    case StreamTarget::kFullDevice:
      return base::OpenFullDevice();
    case StreamTarget::kClosedPipe:
      return base::OpenBrokenPipe();
    case StreamTarget::kClosed:
      break;
  }
  return base::kNoStream;
}

}  // namespace

Running StartProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const RunSetup& setup) {
  Running running;
  if (!kPosixProgram) {
    if (setup.standardOutput == StreamTarget::kFullDevice ||
        setup.standardError == StreamTarget::kFullDevice) {
      ADD_FAILURE() << "Windows has no full device";
      return running;
    }
    if (setup.standardOutput == StreamTarget::kClosed || setup.standardError == StreamTarget::kClosed ||
        setup.standardInputClosed || setup.standardInputOnSocket) {
      ADD_FAILURE() << "closed descriptors and sockets as standard input are POSIX's";
      return running;
    }
  }
  running.out = base::OpenCapture();
  running.err = base::OpenCapture();
  if (running.out < 0 || running.err < 0) {
    ADD_FAILURE() << "cannot make the capture files";
    return running;
  }
  base::ProgramStart start;
  start.program = program;
  start.words = args;
  start.folder = folder;
  start.environment = ChildEnvironment(setup);
  start.umask = setup.umask;
  start.fileSizeLimit = setup.fileSizeLimit;
  start.timeLimitSeconds = setup.timeLimitSeconds;
  start.output = StreamFor(setup.standardOutput, running.out);
  start.error = setup.standardErrorFd >= 0 ? setup.standardErrorFd
                                           : StreamFor(setup.standardError, running.err);
  if (setup.standardInputOnSocket) {
    const std::optional<std::string> bytes = base::ReadWholeFile(setup.standardInput, base::FileKinds::kRegularOnly);
    start.input = bytes ? base::SocketWithBytes(*bytes) : -1;
    if (start.input < 0) {
      ADD_FAILURE() << "cannot send " << setup.standardInput << " on a socket";
      return running;
    }
  } else if (!setup.standardInput.empty()) {
    start.input = base::OpenForReadingAt(setup.standardInput, setup.standardInputOffset);
    if (start.input < 0) {
      ADD_FAILURE() << "cannot open " << setup.standardInput;
      return running;
    }
  }
  if (setup.standardInputClosed) {
    if (start.input >= 0) base::CloseStream(start.input);
    start.input = base::kNoStream;
  }
  std::string why;
  const std::optional<base::StartedProgram> started = base::StartProgram(start, why);
  // The child has its copies; the captures stay open here to be read back.
  for (const intptr_t stream : {start.input, start.output, start.error}) {
    if (stream >= 0 && stream != running.out && stream != running.err &&
        stream != setup.standardErrorFd) {
      base::CloseStream(stream);
    }
  }
  if (!started) {
    ADD_FAILURE() << "cannot start " << program << ": " << why;
    return running;
  }
  running.pid = started->id;
  running.process = started->process;
  running.timeLimitSeconds = setup.timeLimitSeconds;
  return running;
}

RunResult FinishProgram(const Running& running) {
  RunResult result;
  if (running.process == -1) return result;
  const std::optional<int> status =
      base::WaitForProgram({running.process, running.pid}, running.timeLimitSeconds);
  if (!status) return result;
  result.status = *status;
  result.out = base::ReadCapture(running.out);
  result.err = base::ReadCapture(running.err);
  base::CloseStream(running.out);
  base::CloseStream(running.err);
  return result;
}

int MakeFifo(const std::string& path) { return base::MakeFifo(path); }

std::filesystem::path NativePath(const std::string& utf8) { return base::NativePath(utf8); }

std::string Utf8(const std::filesystem::path& path) { return base::Utf8Path(path); }

std::string PathFromTheRoot(const std::string& path) { return base::PathFromTheRoot(path); }

}  // namespace plyhost_test
