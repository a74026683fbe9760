// `plyhost list SCENE [--scope S] [--module PATH]`: the lines dialog 2003's list shows for
// the scene (one scene, or - for standard input) in that scope, one a line with the
// dialog's indent, on standard output; exit status 0, 2 for bad input or arguments. The
// module's command is called as for a user pass, dialog 2003 is cancelled once the scope is
// set, and nothing is written.
#pragma once

#include <optional>
#include <string>

#include "plyhost/cli/commands.h"

namespace plyhost {

void AddListCommand(CLI::App& app, CommandRun& run);

int ListDialogLines(const std::string& scene, const std::optional<std::string>& scope,
                    const std::optional<std::string>& module);

}  // namespace plyhost
