// What became of one item of a `plyhost run` call (one pass of one scene): written, dry
// run (would be written), cancelled, up to date (--update) or failed, the line plyhost prints for it (the
// summary, or the error line), what the manifest records, the change report's rows and
// the saved recipe. A worker process hands outcomes to its parent in the byte form of
// EncodeOutcome: fields as netstrings (`LENGTH:BYTES,`), so any text passes; the rows are
// one field holding a netstring per row field.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/cli/exit_status.h"
#include "plyhost/report/property_snapshot.h"

namespace plyhost {

// kFailed stays last: the outcome's byte form checks the range up to it.
// kUpToDate: --update found the output newer than every input and did not run the item.
enum class ItemStatus { kWritten, kDryRun, kCancelled, kUpToDate, kFailed };

struct ItemOutcome {
  ItemStatus status = ItemStatus::kFailed;
  int exit = kExitFailure;  // the exit status this item alone would end plyhost with
  std::string line;  // after "plyhost: "
  std::optional<std::string> pass;  // the kind's word; null when the dialogs chose none
  // kWritten and kDryRun:
  std::string output;
  std::optional<std::string> chor;
  std::optional<std::string> file;
  int64_t stored = 0;
  // kWritten, and kUpToDate with the output (its bytes and SHA-256 with a manifest):
  uint64_t bytes = 0;
  std::string sha256;  // lower-case hex
  // kWritten and kDryRun, when asked: the properties the pass changed, in written order,
  // and the settings dialog 2003 ended with as recipe text (empty when none).
  std::vector<ChangedProperty> changes;
  std::string savedRecipe;
  friend bool operator==(const ItemOutcome&, const ItemOutcome&) = default;
};

std::string EncodeOutcome(const ItemOutcome& outcome);
// Reads the outcomes at the front of bytes and drops them from it; an incomplete one
// stays for more bytes. Throws std::runtime_error on bytes that are no outcome.
std::vector<ItemOutcome> TakeOutcomes(std::string& bytes);

// The call's exit status: 0 when every item was written (or would be, in a dry run) or was
// up to date; else
// 1 when any failed for a reason other than bad input, else 2 when any had bad input,
// else 3.
int CallStatus(std::span<const ItemOutcome> outcomes);
// The status of a call that has both: 1 over 2 over 3 over 0.
int WorseStatus(int a, int b);
// "N written, M cancelled, K failed"; a dry run's "N would be written, ..."; with --update
// "N written, U up to date, M cancelled, K failed".
std::string TallyLine(std::span<const ItemOutcome> outcomes, bool dryRun, bool update = false);
// Whether the item ran to its end: written, or would have been in a dry run (an up-to-date
// item did not run).
bool CameThrough(const ItemOutcome& outcome);

}  // namespace plyhost
