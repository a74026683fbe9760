// What became of one item of a `plyhost run` call (one pass of one scene): written,
// cancelled or failed, the line plyhost prints for it (the summary, or the error line),
// and what the manifest records. A worker process hands outcomes to its parent in the
// byte form of EncodeOutcome: fields as netstrings (`LENGTH:BYTES,`), so any text passes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

enum class ItemStatus { kWritten, kCancelled, kFailed };

struct ItemOutcome {
  ItemStatus status = ItemStatus::kFailed;
  int exit = 1;      // the exit status this item alone would end plyhost with
  std::string line;  // after "plyhost: "
  std::optional<std::string> pass;  // the kind's word; null when the dialogs chose none
  // kWritten only:
  std::string output;
  std::optional<std::string> chor;
  std::optional<std::string> file;
  int64_t stored = 0;
  uint64_t bytes = 0;
  std::string sha256;  // lower-case hex
  friend bool operator==(const ItemOutcome&, const ItemOutcome&) = default;
};

std::string EncodeOutcome(const ItemOutcome& outcome);
// Reads the outcomes at the front of bytes and drops them from it; an incomplete one
// stays for more bytes. Throws std::runtime_error on bytes that are no outcome.
std::vector<ItemOutcome> TakeOutcomes(std::string& bytes);

// The call's exit status: 0 when every item was written; else 1 when any failed for a
// reason other than bad input, else 2 when any had bad input, else 3.
int CallStatus(std::span<const ItemOutcome> outcomes);
// "N written, M cancelled, K failed".
std::string TallyLine(std::span<const ItemOutcome> outcomes);

}  // namespace plyhost
