// The bash completion script for plyhost, written from the command line app itself: the
// subcommand names, each subcommand's option names, the words an option's value may be
// (from value names such as "headless|qt") and file names where a value is a path.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace plyhost {

std::string BashCompletion(const CLI::App& app);

}  // namespace plyhost
