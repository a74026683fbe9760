// plyhost: the stand-in host program. Parses the command line (CLI11), runs the chosen
// subcommand, and is the one place where a fault becomes its line on standard error
// ("plyhost: ...") and an exit status.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "plyhost/command_line.h"
#include "plyhost/commands.h"
#include "plyhost/fault_switches.h"
#include "plyhost/program_arguments.h"
#include "plyhost/signals.h"
#include "plyhost/standard_streams.h"
#ifdef PLYHOST_WINDOWED
#include "plyhost/windowed_program.h"
#endif

namespace {

int Main(int argc, char** argv) {
  CLI::App app{"", plyhost::kProgramName};
  plyhost::CommandRun run;
  plyhost::BuildCommandLine(app, run);

  if (argc <= 1) {
    std::cerr << app.help();
    return plyhost::kExitBadInput;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << '\n';  // not flushed here, so that a failed write keeps its reason
    return 0;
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

}  // namespace

int main(int argc, char** argv) {
  plyhost::PrepareStandardStreams();
  plyhost::InstallSignalHandlers();
  plyhost::ApplyFaultSwitches();
  std::vector<std::string> words = plyhost::ProgramArguments(argc, argv);
#ifdef PLYHOST_WINDOWED
  words = plyhost::WindowedArguments(std::move(words));
  const plyhost::ErrorsInMessageBox errors;
#endif
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return plyhost::FinalStatus(Main(static_cast<int>(words.size()), pointers.data()));
}
