/*
 * Decides from modification times whether an item can be skipped, and builds the outcome reported
 * in its place. The cheap checks on the plan and the output come first, then the times of the
 * inputs, and the output's content is read last and only when a hash is wanted. Every doubt, such
 * as a time that cannot be read, yields no outcome, which makes the item run.
 */
#include "plyhost/batch/up_to_date.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/files.h"
#include "plyhost/batch/call_inputs.h"
#include "plyhost/cli/commands.h"
#include "plyhost/module/module.h"
#include "base/files.h"
#include "base/digest.h"
#include "base/files.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/report/summary.h"

namespace plyhost {
namespace {

using Time = std::filesystem::file_time_type;

// Uses the error code form, so a missing or unreadable file gives no time instead of an exception.
std::optional<Time> ModifiedAt(const std::string& path) {
  std::error_code error;
  const Time time = std::filesystem::last_write_time(base::NativePath(path), error);
  if (error) return std::nullopt;
  return time;
}

// The item's inputs; none when one of them is standard input.
std::optional<std::vector<std::string>> TrackedInputs(const RunOptions& options, size_t scene) {
  std::vector<std::string> inputs = {options.scenes[scene]};
  if (options.recipe) inputs.push_back(*options.recipe);
  if (options.uiScript) inputs.push_back(*options.uiScript);
  for (const std::string& input : inputs) {
    // Standard input has no modification time to compare with the output's.
    if (IsStandardInput(input)) return std::nullopt;
  }
  try {
    const std::string module = FindPlugInModule(options.module);
    inputs.push_back(module);
    const std::string language = LanguageModuleOf(module);
    // Only a language module that is absent is left out; one that exists but has no readable time
    // makes the item run.
    if (base::KindReached(language) != base::EntryKind::kNone) inputs.push_back(language);
  } catch (const PlyhostError&) {
    return std::nullopt;  // no module: the item runs and says so
  }
  return inputs;
}

// The output's byte count, and its SHA-256 read back when asked; false on a fault.
bool ReadBack(const std::string& output, bool hash, ItemOutcome& outcome) {
  if (!hash) {  // the size alone needs no reading
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(base::NativePath(output), error);
    if (error) return false;
    outcome.bytes = static_cast<uint64_t>(size);
    return true;
  }
  base::FileReader reader(output, base::FileKinds::kRegularOnly);
  if (reader.error() != 0) return false;
  base::Sha256 digest;
  // The output is hashed in pieces of 1 MiB (1,048,576 bytes), so memory use does not grow with
  // its size.
  std::vector<char> buffer(size_t{1} << 20);
  uint64_t bytes = 0;
  while (const size_t got = reader.ReadSome(buffer.data(), buffer.size())) {
    bytes += got;
    digest.Add(std::string_view(buffer.data(), got));
  }
  // The loop stops at zero bytes, so the error is checked again to tell a fault from the end of
  // the file.
  if (reader.error() != 0) return false;
  outcome.bytes = bytes;
  outcome.sha256 = digest.FinishHex();
  return true;
}

}  // namespace

std::optional<ItemOutcome> UpToDateOutcome(const RunOptions& options, const PlannedItem& item) {
  if (item.kind == nullptr || !item.output || *item.output == kStandardStream) return std::nullopt;
  const std::string& output = *item.output;
  if (base::KindReached(output) != base::EntryKind::kFile) return std::nullopt;
  const std::optional<Time> made = ModifiedAt(output);
  const std::optional<std::vector<std::string>> inputs = TrackedInputs(options, item.scene);
  if (!made || !inputs) return std::nullopt;
  for (const std::string& input : *inputs) {
    const std::optional<Time> changed = ModifiedAt(input);
    // Equal times count as up to date: an output made at 12:00:05 stands against an input changed
    // at 12:00:05, but not against one changed at 12:00:06.
    if (!changed || *changed > *made) return std::nullopt;
  }
  ItemOutcome outcome;
  outcome.status = ItemStatus::kUpToDate;
  outcome.exit = kExitDone;
  outcome.pass = std::string(item.kind->word);
  outcome.output = output;
  outcome.line = UpToDateSummary(item.kind->word, output);
  // An output that cannot be read back is not reported as up to date; the half-filled outcome is
  // dropped and the item runs.
  if (!ReadBack(output, options.manifest.has_value(), outcome)) return std::nullopt;
  return outcome;
}

}  // namespace plyhost
