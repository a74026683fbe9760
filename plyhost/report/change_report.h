// The change report of `plyhost run --report FILE`: for each item (a scene and a pass) the
// properties the pass changed, in written order. JSON lines (the default) give one object
// per property, fields input, pass, path, name, type (the node's, null on the choreography),
// before, after; the text form is a table for a person, columns name, type ("-" on the
// choreography), before and after aligned with spaces under a line naming
// the item. Several items' rows follow each other in item order in one report.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/report/property_snapshot.h"

namespace plyhost {

enum class ReportFormat { kJsonLines, kText };

// "json" or "text", else nothing.
std::optional<ReportFormat> FindReportFormat(std::string_view word);

struct ReportItem {
  std::string input;  // the scene as given
  std::string pass;   // the pass kind's word
  std::vector<ChangedProperty> changes;
  std::optional<size_t> index;  // the item's index in the call, for a shard's report
};

std::string FormatReport(std::span<const ReportItem> items, ReportFormat format);

}  // namespace plyhost
