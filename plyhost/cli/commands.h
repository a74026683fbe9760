// The subcommands of plyhost. Each Add...Command registers its subcommand with the CLI11
// app and, when it is the one chosen, sets `run` to the work it does. The work returns
// plyhost's exit status and throws PlyhostError (or any exception, exit status 1) on a
// fault; only main turns a fault into its one line on standard error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "minihost/scene.h"
#include "plyhost/cli/exit_status.h"

namespace plyhost {

using CommandRun = std::function<int()>;

struct WorkerCall;  // worker_task.h

// How this process was started, as `run` needs it: the words after the program's name
// (what a -j worker is given) and, in a worker, what its parent told it (null elsewhere).
struct ProcessStart {
  std::vector<std::string> words;
  const WorkerCall* worker = nullptr;
};

void AddCheckCommand(CLI::App& app, CommandRun& run);
void AddCompleteCommand(CLI::App& app, CommandRun& run);
void AddManifestCommand(CLI::App& app, CommandRun& run);

// Loads a scene document named on the command line; a bad or unreadable one is a
// PlyhostError (exit status 2) naming the file as given, running out of memory one with
// exit status 1 (`FILE: out of memory`).
std::unique_ptr<minihost::Scene> LoadInputScene(const std::string& file);

}  // namespace plyhost
