// `plyhost gui [SCENE] [--module PATH] [--no-launch]`: the host window. The model
// (document_model.h) lives in the program; the window is a view library loaded at run
// time (window_library.h), so plyhost itself links no Qt.
#pragma once

#include "plyhost/cli/commands.h"

namespace plyhost {

void AddGuiCommand(CLI::App& app, CommandRun& run);

}  // namespace plyhost
