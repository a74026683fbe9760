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

struct RunSetup {
  long fileSizeLimit = -1;                    // bytes, for the child only; -1: none
  int umask = -1;                             // the child's umask; -1: inherited
  std::vector<std::string> extraEnvironment;  // "NAME=value"
};

RunSetup WithUmask(int mask);
RunSetup WithFileSizeLimit(long bytes);
RunSetup WithEnvironment(std::string entry);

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
