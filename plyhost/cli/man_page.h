// plyhost(1) in roff, written from the command line app itself and the tables the help
// reads: each subcommand's synopsis and description, the passes (pass_kinds.h), the
// options grouped by task as the help groups them (names, value names, help texts), the
// files, the exit statuses and examples of usage_notes.h, and the pages to read on.
// Hidden subcommands and options are left out.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace plyhost {

std::string ManPage(const CLI::App& app);

}  // namespace plyhost
