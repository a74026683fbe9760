// The files a `plyhost run` call reads besides its scenes and its module: the recipe
// (--recipe) and the dialog script (--ui-script). Each is read once, whole, by the process
// the user started, before any scene; every item uses those bytes and the -j workers get
// them from their parent (worker_task.h) instead of opening the path again, so a pipe works
// with -j and a file changed during the call changes nothing. Each is kept under the option
// that named it; another option's file (a list of scenes, say) travels the same way once
// ReadCallInputBytes reads it. Faults: PlyhostError (exit status 2), as each reader says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plyhost/cli/run_options.h"

namespace plyhost {

inline constexpr std::string_view kRecipeOption = "--recipe";
inline constexpr std::string_view kUiScriptOption = "--ui-script";

struct InputBytes {
  std::string option;  // the option that named the file, e.g. "--recipe"
  std::string bytes;
  friend bool operator==(const InputBytes&, const InputBytes&) = default;
};

struct CallInputBytes {
  std::vector<InputBytes> files;
  // The bytes read for option; null when the call read none for it.
  const std::string* Find(std::string_view option) const;
  friend bool operator==(const CallInputBytes&, const CallInputBytes&) = default;
};

// REQUIRES: options passed ValidateRunOptions.
CallInputBytes ReadCallInputBytes(const RunOptions& options);

}  // namespace plyhost
