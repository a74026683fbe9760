/*
 * Builds the manifest as one JSON text by joining strings in a fixed field order. ManifestText
 * writes the head and has ItemText write each item from plan[i] and outcomes[i], so the two spans
 * must run in step. In a sharded call the head also identifies the whole call and each item
 * carries its index in it, which is what the manifest merge relies on to join the parts.
 */
#include "plyhost/report/manifest.h"

#include "plyhost/report/summary.h"

namespace plyhost {
namespace {

std::string QuotedOrNull(const std::optional<std::string>& text) {
  return text ? JsonQuoted(*text) : std::string("null");
}

std::string_view StatusWord(ItemStatus status) {
  switch (status) {
    case ItemStatus::kWritten:
      return "written";
    case ItemStatus::kDryRun:
      return "dry-run";
    case ItemStatus::kCancelled:
      return "cancelled";
    case ItemStatus::kUpToDate:
      return "up-to-date";
    // Failed leaves the switch to share the final return, which also gives a word for a value
    // outside the enum.
    case ItemStatus::kFailed:
      break;
  }
  return "failed";
}

std::string ItemText(const std::string& input, const ItemOutcome& outcome,
                     std::optional<size_t> callIndex) {
  std::string text = "    {";
  if (callIndex) text += "\"index\": " + std::to_string(*callIndex) + ", ";
  text += "\"input\": " + JsonQuoted(input) + ", \"pass\": " +
                     QuotedOrNull(outcome.pass) + ", \"status\": \"" +
                     std::string(StatusWord(outcome.status)) + "\"";
  if (CameThrough(outcome)) {
    text += ", \"output\": " + JsonQuoted(outcome.output) + ", \"chor\": " +
            QuotedOrNull(outcome.chor) + ", \"file\": " + QuotedOrNull(outcome.file) +
            ", \"stored\": " + std::to_string(outcome.stored);
  }
  if (outcome.status == ItemStatus::kUpToDate) text += ", \"output\": " + JsonQuoted(outcome.output);
  // Size and hash go only with these two statuses, exit and error only with a failed item; a
  // dry-run or cancelled item gets neither pair. The hash is written without escaping.
  if (outcome.status == ItemStatus::kWritten || outcome.status == ItemStatus::kUpToDate) {
    text += ", \"bytes\": " + std::to_string(outcome.bytes) + ", \"sha256\": \"" +
            outcome.sha256 + "\"";
  } else if (outcome.status == ItemStatus::kFailed) {
    // The prefix is the one Feedback puts before its lines, so the error reads as it was printed.
    text += ", \"exit\": " + std::to_string(outcome.exit) + ", \"error\": " +
            JsonQuoted("plyhost: " + outcome.line);
  }
  return text + "}";
}

}  // namespace

std::string ManifestText(const RunOptions& options, std::span<const PlannedItem> plan,
                         std::span<const ItemOutcome> outcomes) {
  std::string text = "{\"format\": \"plyforge-manifest\", \"version\": 1, ";
  const std::optional<Shard> shard = ShardOf(options);
  if (shard) {
    // The call is identified only when sharded. Shard 2 of 3 in a call of 10 items gives "shard":
    // [2, 3], "callItems": 10.
    const CallIdentity call = IdentifyCall(options);
    text += "\"shard\": [" + std::to_string(shard->number) + ", " + std::to_string(shard->count) +
            "], \"callItems\": " + std::to_string(call.items) + ", \"call\": \"" + call.sha256 +
            "\", ";
  }
  text += "\"items\": [";
  for (size_t i = 0; i < plan.size(); ++i) {
    // The separator goes before each item, so none trails the last one. An empty plan closes as []
    // on the same line.
    text += i == 0 ? "\n" : ",\n";
    text += ItemText(options.scenes[plan[i].scene], outcomes[i],
                     shard ? std::optional<size_t>(plan[i].callIndex) : std::nullopt);
  }
  text += plan.empty() ? "]}\n" : "\n]}\n";
  return text;
}

}  // namespace plyhost
