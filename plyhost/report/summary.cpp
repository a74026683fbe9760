/*
 * Builds the one-line results of a pass that ran, was up to date or was cancelled, joining fixed
 * words with the counters and JSON-quoted texts.
 */
#include "plyhost/report/summary.h"

#include "base/text.h"

namespace plyhost {
namespace {

std::string CountersText(const minihost::HostCounters& counters) {
  return "stored " + std::to_string(counters.stored) + "; views " + std::to_string(counters.views) +
         "; trees " + std::to_string(counters.trees);
}

}  // namespace

std::string JsonQuoted(std::string_view text) { return base::JsonQuotedText(text); }

// Null gives the bare word null and an empty text gives a pair of quotes, so the two can be told
// apart in the line.
std::string JsonQuotedOrNull(const char* text) {
  return text == nullptr ? std::string("null") : JsonQuoted(text);
}

std::string PassSummary(std::string_view kindWord, const HChor& chor,
                        const minihost::HostCounters& counters, std::string_view wrote,
                        bool dryRun, bool replaces) {
  // dryRun is tested before replaces, so a real run says "wrote" even when replaces is true.
  return "pass " + std::string(kindWord) + "; chor " + JsonQuotedOrNull(chor.GetName()) +
         "; file " + JsonQuotedOrNull(chor.GetFileInfo()->GetFileName()->GetValue()) + "; " +
         CountersText(counters) + (!dryRun ? "; wrote " : replaces ? "; dry run, would replace " : "; dry run, would write ") +
         JsonQuoted(wrote);
}

std::string UpToDateSummary(std::string_view kindWord, std::string_view output) {
  return "pass " + std::string(kindWord) + "; up to date " + JsonQuoted(output);
}

std::string CancelledSummary(const minihost::HostCounters& counters) {
  return "cancelled; " + CountersText(counters) + "; nothing written";
}

}  // namespace plyhost
