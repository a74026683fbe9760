/*
 * Formats the property changes of a run's items as one string, either as JSON lines or as aligned
 * tables. FormatReport passes the items in order to the formatter of the chosen format, which
 * appends to the one output string. The helpers turn a property's state and type into a JSON
 * fragment or a table cell and keep nothing between calls.
 */
#include "plyhost/report/change_report.h"

#include <algorithm>
#include <array>

#include "plyhost/report/summary.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kColumnGap = "  ";

// The value and the keys are inserted without quoting, so both must already be JSON text.
std::string StateJson(const PropertyState& state) {
  return "{\"value\": " + state.value + ", \"keys\": " + state.keys + "}";
}

// An item without changes adds nothing here, whereas AppendTable still writes its heading line.
void AppendJsonLines(const ReportItem& item, std::string& out) {
  for (const ChangedProperty& change : item.changes) {
    out += "{";
    if (item.index) out += "\"index\": " + std::to_string(*item.index) + ", ";
    out += "\"input\": " + JsonQuoted(item.input) + ", \"pass\": " + JsonQuoted(item.pass) +
           ", \"path\": " + JsonQuoted(change.path) + ", \"name\": " + JsonQuoted(change.name) +
           ", \"type\": " + change.type + ", \"before\": " + StateJson(change.before) + ", \"after\": " + StateJson(change.after) +
           "}\n";
  }
}

std::string StateCell(const PropertyState& state) {
  // Only a property with keys gets the suffix: value 5 with three keys reads "5, keys 3".
  if (state.keyCount == 0) return state.value;
  return state.value + ", keys " + std::to_string(state.keyCount);
}

// A node type's name without its quotes, a code as it is, "-" on the choreography.
std::string TypeCell(const std::string& typeJson) {
  if (typeJson == "null") return "-";
  // Only the outer quotes go: "Mesh" is six characters with them, so four are kept from position
  // 1. Escapes inside the name stay as JSON wrote them.
  if (!typeJson.empty() && typeJson.front() == '"') return typeJson.substr(1, typeJson.size() - 2);
  return typeJson;
}

// Columns are aligned by characters: UTF-8 continuation bytes take no room.
size_t Width(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // A continuation byte has the top bits 10. The letter é is the bytes C3 A9, of which only C3
    // is counted, giving width 1.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void AppendTable(const ReportItem& item, std::string& out) {
  const size_t count = item.changes.size();
  out += scenefile::FileLabel(item.input) + ", pass " + item.pass + ": " + std::to_string(count) +
         (count == 1 ? " property changed\n" : " properties changed\n");
  if (count == 0) return;
  std::vector<std::array<std::string, 4>> rows;
  rows.push_back({"name", "type", "before", "after"});
  for (const ChangedProperty& change : item.changes) {
    // A name is shown as given unless it holds a control character, as file names are.
    rows.push_back({scenefile::FileLabel(change.name), TypeCell(change.type),
                    StateCell(change.before), StateCell(change.after)});
  }
  // Three widths serve four columns because the last is not padded, which spares the lines
  // trailing spaces. The header row is measured too, so a column is at least as wide as its title.
  std::array<size_t, 3> widths{};
  for (const auto& row : rows) {
    for (size_t column = 0; column < widths.size(); ++column) {
      widths[column] = std::max(widths[column], Width(row[column]));
    }
  }
  for (const auto& row : rows) {
    for (size_t column = 0; column < widths.size(); ++column) {
      out += row[column];
      // The width is the maximum over these same rows, so the unsigned subtraction cannot go below
      // zero.
      out.append(widths[column] - Width(row[column]), ' ');
      out += kColumnGap;
    }
    out += row[3];
    out += '\n';
  }
}

}  // namespace

std::optional<ReportFormat> FindReportFormat(std::string_view word) {
  if (word == "json") return ReportFormat::kJsonLines;
  if (word == "text") return ReportFormat::kText;
  return std::nullopt;
}

std::string FormatReport(std::span<const ReportItem> items, ReportFormat format) {
  std::string out;
  for (const ReportItem& item : items) {
    if (format == ReportFormat::kJsonLines) {
      AppendJsonLines(item, out);
    } else {
      AppendTable(item, out);
    }
  }
  return out;
}

}  // namespace plyhost
