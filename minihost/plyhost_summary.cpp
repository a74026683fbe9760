/*
 * Formats the one-line results of a pass or a cancelled run. Both share CountersText, so the
 * counters read the same in either line, and the names go through the JSON quoting, which keeps
 * line breaks in them from splitting the line.
 */
#include "minihost/plyhost_summary.h"

namespace plyhost {
namespace {

std::string CountersText(const minihost::HostCounters& counters) {
  return "stored " + std::to_string(counters.stored) + "; views " + std::to_string(counters.views) +
         "; trees " + std::to_string(counters.trees);
}

}  // namespace

std::string JsonQuoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    // Plain char may be signed: byte 0xC3 would be negative and count as below 0x20. As unsigned
    // it passes through, which keeps UTF-8 text unchanged.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\b': quoted += "\\b"; break;
      case '\f': quoted += "\\f"; break;
      case '\n': quoted += "\\n"; break;
      case '\r': quoted += "\\r"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (byte < 0x20) {
          quoted += "\\u00";
          quoted += kHex[byte >> 4];
          quoted += kHex[byte & 0xF];
        } else {
          quoted += c;
        }
    }
  }
  quoted += '"';
  return quoted;
}

// Null gives the bare word null, which stays distinct from the quoted empty string.
std::string JsonQuotedOrNull(const char* text) {
  return text == nullptr ? std::string("null") : JsonQuoted(text);
}

std::string PassSummary(std::string_view kindWord, const HChor& chor,
                        const minihost::HostCounters& counters, std::string_view wrote) {
  return "pass " + std::string(kindWord) + "; chor " + JsonQuotedOrNull(chor.GetName()) +
         "; file " + JsonQuotedOrNull(chor.GetFileInfo()->GetFileName()->GetValue()) + "; " +
         CountersText(counters) + "; wrote " + JsonQuoted(wrote);
}

std::string CancelledSummary(const minihost::HostCounters& counters) {
  return "cancelled; " + CountersText(counters) + "; nothing written";
}

}  // namespace plyhost
