// Runs the built plyhost in a fresh folder of its own and reads back what it left: exit
// status, standard output and error, the files in the folder, the saved scene documents.
// The programs come from the test's command line (--plyhost=, --module=,
// --lacking-export-module=, --examples=), read by the tests' main into TestPaths().
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "minihost/scene.h"

namespace plyhost_test {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

// Where the child's standard output or error goes: read back, or a stream that fails.
enum class StreamTarget { kCaptured, kFullDevice, kClosedPipe };

struct RunSetup {
  long fileSizeLimit = -1;                    // bytes, for the child only; -1: none
  int umask = -1;                             // the child's umask; -1: inherited
  std::vector<std::string> extraEnvironment;  // "NAME=value"
  StreamTarget standardOutput = StreamTarget::kCaptured;
  StreamTarget standardError = StreamTarget::kCaptured;
  unsigned timeLimitSeconds = 60;             // then SIGALRM ends a child that hangs
  std::string standardInput;                  // a file in the run's folder; empty: inherited
  int standardErrorFd = -1;                   // given as standard error instead (a terminal)
};

RunSetup WithUmask(int mask);
RunSetup WithFileSizeLimit(long bytes);
RunSetup WithEnvironment(std::string entry);

// A plyhost started and not yet waited for.
struct Running {
  int pid = -1;
  int out = -1;
  int err = -1;
};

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
