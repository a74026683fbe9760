// plyhost's whole command line as one CLI11 app: the subcommands run, menu, check and
// help, the version flag, and each help's examples and exit statuses. The help text, the
// man page and the bash completion are all read from this one app. A hidden subcommand,
// `generate-docs man|bash-completion`, prints the man page or the completion script (the
// build writes both files with it).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "plyhost/cli/commands.h"

namespace plyhost {

inline constexpr const char* kProgramName = "plyhost";

// `start` outlives the app's run.
void BuildCommandLine(CLI::App& app, CommandRun& run, const ProcessStart& start);

// The line after "plyhost: " for a command line CLI11 refused: an unknown subcommand or
// option, or an unexpected argument, is named with where its help is; anything else is
// CLI11's own message.
std::string DescribeParseError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace plyhost
