// --files-from: lists of scene paths, read once, whole, by the process the user started
// (a -j worker is sent the bytes, never opens the list again). A list holds one path a
// line (a trailing CR is removed; nothing else is trimmed; blank lines are skipped), or,
// with --null, paths ended by NUL bytes (empty ones skipped). A NUL byte in a line list is
// bad input at its line. The call's scenes are the command line's first, then each list's
// in order. Faults: PlyhostError (exit status 2) naming the list and the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plyhost/batch/call_input_bytes.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

// The option a list's bytes travel under to a worker (call_input_bytes.h), once per list.
inline constexpr std::string_view kFilesFromOption = "--files-from";

// The paths of one list's bytes; `list` names it in a refusal.
std::vector<std::string> ScenesOfList(std::string_view bytes, bool nullSeparated,
                                      const std::string& list);

// The bytes of each --files-from list, in the order given (`-`: standard input).
std::vector<std::string> ReadSceneLists(const RunOptions& options);

// A worker's lists: the bytes its parent sent, in order. Throws PlyhostError (exit status
// 1) when it was sent fewer than the call names.
std::vector<std::string> SentSceneLists(const RunOptions& options, const CallInputBytes& sent);

// The options with the lists' scenes after the command line's. REQUIRES: one bytes entry
// per options.filesFrom entry.
RunOptions WithListedScenes(const RunOptions& options, const std::vector<std::string>& lists);

}  // namespace plyhost
