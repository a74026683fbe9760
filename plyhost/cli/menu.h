// `plyhost menu [--module PATH]`: load the module and list its menu commands, one line
// per entry on standard output ("N<TAB>TEXT"), asking entries 0, 1, 2, ... while the
// module answers 1. Faults are thrown as PlyhostError.
#pragma once

#include <optional>
#include <string>

#include "plyhost/cli/commands.h"

namespace plyhost {

void AddMenuCommand(CLI::App& app, CommandRun& run);

// module: the module file; none: the default one.
int ListMenu(const std::optional<std::string>& module);

}  // namespace plyhost
