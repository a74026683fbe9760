// The items of one `plyhost run` call — each pass of each scene, in input order, then
// pass order — with the output each writes. PlanCall checks every output path of the call
// (the items', the manifest, the report and the saved recipe) before any scene is read:
// the output rules of output.h against every input, none of the call's other inputs
// (call_inputs.h), and no file named twice, however spelt. A refusal is PlyhostError
// (exit status 2) and refuses the whole call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plyhost/module/pass_kinds.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

struct PlannedItem {
  size_t scene = 0;                    // index into RunOptions::scenes
  const PassKindInfo* kind = nullptr;  // null: the dialogs choose (--ui-script, --ui qt)
  std::optional<std::string> output;   // null until the chosen kind names it
  size_t callIndex = 0;                // its place among all the call's items (--shard)
};

// REQUIRES: options passed ValidateRunOptions. Without check the outputs are only named
// (a worker's call, which its parent checked). With --shard the whole call's outputs are
// checked and only this shard's items are returned, each with its index in the call.
std::vector<PlannedItem> PlanCall(const RunOptions& options, bool check = true);

// What names a sharded call, so that its parts can be told apart from another call's:
// how many items the whole call has and the SHA-256 of their ordered inputs, passes and
// outputs.
struct CallIdentity {
  size_t items = 0;
  std::string sha256;
};
CallIdentity IdentifyCall(const RunOptions& options);

// Where an item of this scene and kind writes: -o, else the default name beside the
// input or in --out-dir (standard input named as `stdin.json`).
std::string OutputFor(const RunOptions& options, size_t scene, const PassKindInfo& kind);

// --parents: makes the folders the items' outputs go into (exit status 1 when one cannot
// be made). Called once the plan holds and only for a call that writes.
void MakeOutputFolders(std::span<const PlannedItem> plan);

// The checks of PlanCall for an output the dialogs named only by choosing its kind.
void CheckChosenOutput(const RunOptions& options, const std::string& output);

}  // namespace plyhost
