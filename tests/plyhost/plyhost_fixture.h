// Runs the built plyhost in a fresh folder of its own and reads back what it left: exit
// status, standard output and error, the files in the folder, the saved scene documents.
// The programs come from the test's command line (--plyhost=, --module=,
// --lacking-export-module=, --examples=), read by the tests' main into TestPaths(). The
// tests are built for the system of the plyhost under test (on Windows, plyhost.exe run
// under wine); starting and waiting for it goes through base (child_process.cpp). A test of what only POSIX has (permission bits, symbolic
// links, FIFOs, signals, RLIMIT_FSIZE, /dev/full) begins with SKIP_UNLESS_POSIX(what).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/console.h"
#include "minihost/scene.h"

namespace plyhost_test {

inline constexpr bool kPosixProgram = std::filesystem::path::preferred_separator == '/';
#define SKIP_UNLESS_POSIX(what) \
  if (!::plyhost_test::kPosixProgram) GTEST_SKIP() << "POSIX by nature (" what "): not on Windows"

// A test that makes plyhost fail through PLYHOST_FAULT_* begins with SKIP_UNLESS_FAULT_SWITCHES().
#ifdef PLYFORGE_FAULT_SWITCHES
inline constexpr bool kFaultSwitches = true;
#else
inline constexpr bool kFaultSwitches = false;
#endif
#define SKIP_UNLESS_FAULT_SWITCHES()                                                      \
  if (!::plyhost_test::kFaultSwitches)                                                    \
  GTEST_SKIP() << "needs the test fault switches, not compiled in (PLYFORGE_FAULT_SWITCHES=OFF)"

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

// Where the child's standard output or error goes: read back, a stream that fails, or
// nowhere (the descriptor closed). A full device is POSIX's /dev/full and a closed
// descriptor POSIX's; Windows has neither.
enum class StreamTarget { kCaptured, kFullDevice, kClosedPipe, kClosed };

struct RunSetup {
  long fileSizeLimit = -1;                    // bytes, for the child only; -1: none (POSIX)
  int umask = -1;                             // the child's umask; -1: inherited (POSIX)
  std::vector<std::string> extraEnvironment;  // "NAME=value" in place of NAME's; "NAME": unset
  StreamTarget standardOutput = StreamTarget::kCaptured;
  StreamTarget standardError = StreamTarget::kCaptured;
  unsigned timeLimitSeconds = 60;             // then a child that hangs is ended
  std::string standardInput;                  // a file in the run's folder; empty: inherited
  long standardInputOffset = 0;               // where standardInput is read from
  bool standardInputOnSocket = false;         // POSIX: standardInput's bytes sent on a socket
  bool standardInputClosed = false;           // POSIX: descriptor 0 closed
  int standardErrorFd = -1;                   // given as standard error instead (a terminal)
};

RunSetup WithUmask(int mask);
RunSetup WithFileSizeLimit(long bytes);
RunSetup WithEnvironment(std::string entry);

// A plyhost started and not yet waited for: its process (base::StartProgram: the id; a
// handle on Windows) and id, and the two captures (base::OpenCapture) of its output.
struct Running {
  int pid = -1;
  intptr_t process = -1;
  intptr_t out = -1;
  intptr_t err = -1;
  unsigned timeLimitSeconds = 60;
};

// Starting plyhost in folder, waiting for it (child_process.cpp, through base).
Running StartProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& folder, const RunSetup& setup);
RunResult FinishProgram(const Running& running);
// POSIX: a FIFO at path (0 or the failure); elsewhere it fails (base::MakeFifo).
int MakeFifo(const std::string& path);
// POSIX: a pseudo-terminal (base::OpenPseudoTerminal) `columns` wide. Its side is given to
// a child as standard error (RunSetup::standardErrorFd); ReadToEnd closes the side and
// reads what the child wrote. Elsewhere there is none: both ends are -1 and ReadToEnd
// gives nothing. A child's TERM is xterm-256color unless the setup's environment says
// otherwise.
using Terminal = base::PseudoTerminal;
inline Terminal OpenTerminal(unsigned short columns = 80) { return base::OpenPseudoTerminal(columns); }
inline std::string ReadToEnd(Terminal& terminal) { return base::ReadPseudoTerminalToEnd(terminal); }
// An absolute path as one beginning with '/': POSIX's own; on Windows the same file from
// the current drive's root ("C:\\a\\b" as "/a/b"), or under wine, which takes such a
// path for a Unix one, the file's Unix name.
std::string PathFromTheRoot(const std::string& path);
// The SHA-256 of bytes in lower-case hex (base_digest, whose known answers tests/base checks).
std::string Sha256Hex(const std::string& bytes);
// A UTF-8 path as the system's path.
std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8(const std::filesystem::path& path);

// A scene document of `models` models, each with a keyed property: large enough, from some
// thousands on, that its save is still under way when a test acts.
std::string SceneWithModels(int models);

// Whether a name in a folder is one of plyhost's temporary files (".plyhost-" + 12).
bool IsTemporaryName(const std::string& name);

struct Paths {
  std::string plyhost;
  std::string module;
  std::string lackingExportModule;
  std::string examples;
};
Paths& TestPaths();

class PlyhostTest : public testing::Test {
 protected:
  PlyhostTest();
  ~PlyhostTest() override;

  // Runs plyhost with args in Folder(); PLYHOST_NO_LAUNCH=1 is always set.
  RunResult Run(const std::vector<std::string>& args, const RunSetup& setup = {}) const;
  // The same in two steps, for runs that overlap or get a signal meanwhile.
  Running Start(const std::vector<std::string>& args, const RunSetup& setup = {}) const;
  static RunResult Finish(const Running& running);

  const std::string& Folder() const { return folder_; }
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
  // Copies an example scene into Folder() under its own name (or as `as`).
  void CopyExample(const std::string& name, const std::string& as = {}) const;
  void WriteFile(const std::string& name, const std::string& text) const;
  std::string ReadFile(const std::string& name) const;
  // Names in Folder(), hidden ones included; sub-folders by name too.
  std::set<std::string> Files() const;
  std::unique_ptr<minihost::Scene> Load(const std::string& name) const;

  static const std::string& Module() { return TestPaths().module; }

 private:
  std::string folder_;
};

}  // namespace plyhost_test
