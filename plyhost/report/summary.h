// The line `plyhost run` ends with on standard error when the command returned (exit 0
// or 3): what the pass did to the choreography, the host's counters and what was
// written. Texts are in JSON quoting: UTF-8 kept as it is, only '"', '\' and the control
// characters U+0000 to U+001F escaped (json_quoting.h); a missing text is null.
#pragma once

#include <string>
#include <string_view>

#include "host/scene.h"
#include "minihost/host_faults.h"

namespace plyhost {

std::string JsonQuoted(std::string_view text);
std::string JsonQuotedOrNull(const char* text);

// "pass shadow; chor "Scene_Shadow"; file "D:\\anim\\scene_Shadow.cho"; stored 42;
// views 1; trees 1; wrote "robot_Shadow.json"" (without the "plyhost: " prefix); a dry
// run ends with `dry run, would write "robot_Shadow.json"` instead (`would replace` when
// the output exists).
std::string PassSummary(std::string_view kindWord, const HChor& chor,
                        const minihost::HostCounters& counters, std::string_view wrote,
                        bool dryRun = false, bool replaces = false);
// --update's line for an item it did not run: `pass shadow; up to date "robot_Shadow.json"`.
std::string UpToDateSummary(std::string_view kindWord, std::string_view output);
std::string CancelledSummary(const minihost::HostCounters& counters);

}  // namespace plyhost
