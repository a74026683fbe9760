// plyhost(1) in roff, written from the command line app itself: each subcommand's
// synopsis, description and options (names, value names, help texts), then the usage
// examples and exit statuses of plyhost_usage_notes. Hidden subcommands and options are
// left out.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace plyhost {

std::string ManPage(const CLI::App& app);

}  // namespace plyhost
