// The files a `plyhost run` call reads besides its scenes, which no output of the call
// may be (even with --force): the recipe, the dialog script, the module and its language
// module, and the program's own executable and libraries. Each is known by its identity
// (path_facts.h) as the call starts, so any spelling or link of it is seen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plyhost/cli/run_options.h"

namespace plyhost {

struct CallInput {
  std::string what;                     // "the recipe (--recipe)"
  std::optional<std::string> identity;  // none for standard input (compared by fstat)
  bool standardInput = false;
};

// Where the module looks for its language module: its own path with the extension
// replaced by (or, without one, extended by) ".lng".
std::string LanguageModuleOf(const std::string& module);

// REQUIRES: options passed ValidateRunOptions.
std::vector<CallInput> CallInputsBesideScenes(const RunOptions& options);

// Throws PlyhostError (exit status 2) when output leads to one of inputs: `output r.json
// is the recipe (--recipe), which is never replaced`.
void RefuseCallInputAsOutput(const std::string& output, const std::vector<CallInput>& inputs);

}  // namespace plyhost
