// plyhost: the stand-in host program. Parses the command line (CLI11), runs the chosen
// subcommand, and is the one place where a fault becomes its line on standard error
// ("plyhost: ...") and an exit status. A -j worker (worker_start.h) parses the words its
// parent sent instead of its own.
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plyhost/cli/command_line.h"
#include "plyhost/cli/commands.h"
#include "plyhost/cli/fault_switches.h"
#include "base/console.h"
#include "base/process.h"
#include "plyhost/signals.h"
#include "plyhost/standard_streams.h"
#include "plyhost/worker_start.h"
#include "plyhost/batch/worker_task.h"
#ifdef PLYHOST_WINDOWED
#include "plyhost/window_win32/windowed_program.h"
#endif

namespace {

int Main(std::vector<std::string> words, const plyhost::ProcessStart& start) {
  CLI::App app{"", plyhost::kProgramName};
  plyhost::CommandRun run;
  plyhost::BuildCommandLine(app, run, start);

  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  const int argc = static_cast<int>(words.size());
  if (argc <= 1) {
    std::cerr << app.help();
    return plyhost::kExitBadInput;
  }
  try {
    app.parse(argc, pointers.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << '\n';  // not flushed here, so that a failed write keeps its reason
    return plyhost::kExitDone;
  } catch (const CLI::ParseError& e) {
    std::cerr << "plyhost: " << plyhost::DescribeParseError(app, e) << "\n";
    return plyhost::kExitBadInput;
  }
  try {
    return run ? run() : plyhost::kExitBadInput;
  } catch (const plyhost::PlyhostError& e) {
    std::cerr << "plyhost: " << e.what() << "\n";
    return e.status();
  } catch (const std::bad_alloc&) {
    std::cerr << "plyhost: out of memory\n";
    return plyhost::kExitFailure;
  } catch (const std::exception& e) {
    std::cerr << "plyhost: " << e.what() << "\n";
    return plyhost::kExitFailure;
  }
}

// A worker runs the `run` call its parent sent; anything else it is sent is no task.
int WorkerMain(const plyhost::WorkerChannel& channel) {
  const std::optional<std::string> bytes = plyhost::ReadWorkerTask(channel);
  std::optional<plyhost::WorkerTask> task;
  if (bytes) task = plyhost::DecodeWorkerTask(*bytes);
  if (!task || task->words.empty() || task->words.front() != "run") {
    std::cerr << "plyhost: worker: its parent sent no task\n";
    return plyhost::kExitFailure;
  }
  const plyhost::WorkerCall call{*task, channel.reports};
  std::vector<std::string> words = {plyhost::kProgramName};
  words.insert(words.end(), task->words.begin(), task->words.end());
  return Main(std::move(words), plyhost::ProcessStart{{}, &call});
}

}  // namespace

int main(int argc, char** argv) {
  base::PrepareStandardStreams();
  const std::optional<plyhost::WorkerChannel> channel = plyhost::TakeWorkerChannel();
  plyhost::InstallSignalHandlers();
  plyhost::ApplyFaultSwitches();
  if (channel) return plyhost::FinalStatus(WorkerMain(*channel));
  std::vector<std::string> words = base::ProgramArguments(argc, argv);
#ifdef PLYHOST_WINDOWED
  words = plyhost::WindowedArguments(std::move(words));
  const plyhost::ErrorsInMessageBox errors;
#endif
  plyhost::ProcessStart start;
  if (!words.empty()) start.words.assign(words.begin() + 1, words.end());
  return plyhost::FinalStatus(Main(std::move(words), start));
}
