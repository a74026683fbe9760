/*
 * Assembles the CLI11 app and words the fault line for a command line it refused. Parsing does no
 * work itself: a subcommand's callback stores a function in `run`, which is called later and
 * returns the exit status or throws. The order of assembly matters: settings to be inherited come
 * first, help follows the subcommands it lists, and the footers come last.
 */
#include "plyhost/cli/command_line.h"

#include <iostream>
#include <memory>

#include "plyhost/cli/bash_completion.h"
#include "plyhost/cli/cli_walk.h"
#include "plyhost/cli/fault_switches.h"
#include "plyhost/cli/list_command.h"
#include "plyhost/cli/man_page.h"
#include "plyhost/cli/menu.h"
#include "plyhost/batch/run.h"
#include "plyhost/report/summary.h"
#include "plyhost/cli/usage_notes.h"
#include "plyhost/cli/version_text.h"
#include "plyhost/window/gui_command.h"

namespace plyhost {
namespace {

std::string SeeHelpOf(const CLI::App* command) {
  return command == nullptr ? "see 'plyhost --help'"
                            : "see 'plyhost " + command->get_name() + " --help'";
}

// Skips hidden subcommands, so `plyhost help generate-docs` is refused as unknown.
const CLI::App* FindCommand(const CLI::App& app, const std::string& name) {
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (command->get_name() == name && !command->get_group().empty()) return command;
  }
  return nullptr;
}

// Joins the visible names with '|' into the type name of COMMAND, the form ValueWords splits
// again. The names are gathered now, so a subcommand added after this call would be missing from
// them, though FindCommand, which searches when the work runs, would still find it.
void AddHelpCommand(CLI::App& app, CommandRun& run) {
  std::string names;
  for (const CLI::App* command : VisibleCommands(app)) {
    names += (names.empty() ? "" : "|") + command->get_name();
  }
  CLI::App* help = app.add_subcommand("help", "Show the help of plyhost or of one subcommand");
  // Shared, because the option writes to it during parsing and the stored work reads it after this
  // function has returned. `app` and `run` are held by reference and must outlive both.
  auto name = std::make_shared<std::string>();
  help->add_option("COMMAND", *name, "The subcommand whose help to show")->type_name(names);
  help->footer(UsageFooter("help"));
  help->callback([&app, &run, name] {
    run = [&app, name] {
      if (name->empty()) {
        // app.help() would show the help of the subcommand being run: this one.
        std::cout << app.get_formatter()->make_help(&app, kProgramName, CLI::AppFormatMode::Normal);
        return kExitDone;
      }
      const CLI::App* command = FindCommand(app, *name);
      if (command == nullptr) {
        throw PlyhostError(kExitBadInput, "unknown subcommand " + JsonQuoted(*name) + "; " +
                                              SeeHelpOf(nullptr));
      }
      std::cout << command->help(kProgramName);
      return kExitDone;
    };
  });
}

void AddGenerateDocsCommand(CLI::App& app, CommandRun& run) {
  CLI::App* generate = app.add_subcommand("generate-docs", "Print the man page or the completion");
  generate->group("");
  auto what = std::make_shared<std::string>();
  generate->add_option("WHAT", *what, "man or bash-completion")->required();
  generate->callback([&app, &run, what] {
    run = [&app, what] {
      if (*what == "man") {
        std::cout << ManPage(app);
      } else if (*what == "bash-completion") {
        std::cout << BashCompletion(app);
      } else {
        throw PlyhostError(kExitBadInput, "generate-docs: expected man or bash-completion, not " +
                                              JsonQuoted(*what));
      }
      return kExitDone;
    };
  });
}

}  // namespace

void BuildCommandLine(CLI::App& app, CommandRun& run, const ProcessStart& start) {
  app.description("The stand-in host that runs the Plyforge module on scene documents");
  // A word beginning with '/' is a path on every system (CLI11 would take it for an option
  // on Windows); the subcommands inherit this, so it comes before them.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", [] { return VersionText(); });
  app.require_subcommand(1);
  AddRunCommand(app, run, start);
  AddMenuCommand(app, run);
  AddCheckCommand(app, run);
  AddCompleteCommand(app, run);
  AddListCommand(app, run);
  AddGuiCommand(app, run);
  AddManifestCommand(app, run);
  AddHelpCommand(app, run);
  AddGenerateDocsCommand(app, run);
  // Set only now because a CLI11 subcommand copies its parent's footer when it is added: set
  // earlier, this one would fill them all and the loop below would skip them.
  app.footer(UsageFooter(""));
  for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    // A footer already set, such as the one AddHelpCommand gives, is kept.
    if (command->get_footer().empty()) command->footer(UsageFooter(command->get_name()));
  }
}

std::string DescribeParseError(const CLI::App& app, const CLI::ParseError& error) {
  // Words that no subcommand took come first, as they point to the general help.
  const std::vector<std::string> left = app.remaining();
  if (!left.empty()) {
    const std::string& word = left.front();
    return (word.rfind('-', 0) == 0 ? "unknown option " : "unknown subcommand ") + JsonQuoted(word) +
           "; " + SeeHelpOf(nullptr);
  }
  // Without a filter, get_subcommands gives only the subcommands that were parsed. For `plyhost
  // check --bogus` the word left over in check is --bogus, so the line says unknown option and
  // points to 'plyhost check --help'.
  for (const CLI::App* command : app.get_subcommands()) {
    const std::vector<std::string> extra = command->remaining();
    if (extra.empty()) continue;
    const std::string& word = extra.front();
    return (word.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + JsonQuoted(word) +
           "; " + SeeHelpOf(command);
  }
  return error.what();
}

}  // namespace plyhost
