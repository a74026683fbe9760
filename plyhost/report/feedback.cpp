/*
 * Writes messages and throttled progress to standard error. Item sets the position that later
 * Phase and Bytes calls show, and both of these go through Show, which drops, prints or redraws
 * the line. shown_ records that a redrawn line is standing on the terminal, and Print has it
 * erased first so that a message does not run into it.
 */
#include "plyhost/report/feedback.h"

#include <cstdio>

#include "base/console.h"
#include "plyhost/report/terminal_text.h"

namespace plyhost {
namespace {

constexpr std::string_view kErase = "\r\x1b[K";

// Steps by 1000, so 999 gives "999 B" and 1500 gives "1.5 kB". Amounts beyond the last unit stay
// in TB.
std::string Amount(uint64_t bytes) {
  constexpr const char* kUnits[] = {"B", "kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  size_t unit = 0;
  while (value >= 1000 && unit + 1 < std::size(kUnits)) {
    value /= 1000;
    ++unit;
  }
  char text[32];
  if (unit == 0) {
    std::snprintf(text, sizeof text, "%llu B", static_cast<unsigned long long>(bytes));
  } else {
    std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  }
  return text;
}

}  // namespace

// Quiet wins even on a terminal, and the progress option matters only where standard error is not
// one.
ProgressStyle ChooseProgressStyle(const RunOptions& options) {
  if (options.quiet) return ProgressStyle::kNone;
  if (base::StandardErrorIsTerminal()) return ProgressStyle::kRedrawn;
  return options.progress ? ProgressStyle::kLines : ProgressStyle::kNone;
}

void Feedback::Summary(const std::string& line) {
  if (!quiet_) Print(line);
}

void Feedback::Error(const std::string& line) { Print(line); }

void Feedback::Print(const std::string& line) {
  Finish();
  std::fprintf(stderr, "plyhost: %s\n", line.c_str());
  std::fflush(stderr);
}

void Feedback::Item(size_t number, size_t count) {
  item_ = number;
  items_ = count;
}

void Feedback::Phase(const std::string& what) { Show(what); }

void Feedback::Bytes(const std::string& what, uint64_t done, uint64_t total) {
  Show(what + " " + (total == 0 ? Amount(done) : Amount(done) + " of " + Amount(total)));
}

void Feedback::Show(const std::string& text) {
  if (style_ == ProgressStyle::kNone) return;
  const auto now = std::chrono::steady_clock::now();
  const auto gap = style_ == ProgressStyle::kRedrawn ? std::chrono::milliseconds(100)
                                                     : std::chrono::milliseconds(1000);
  // An update that comes too soon is dropped, not kept for later. drawnOnce_ lets the first one
  // through whatever the clock says.
  if (drawnOnce_ && now - last_ < gap) return;
  drawnOnce_ = true;
  last_ = now;
  std::string line = "plyhost: ";
  if (items_ > 1) line += "item " + std::to_string(item_) + " of " + std::to_string(items_) + ", ";
  line += text;
  if (style_ == ProgressStyle::kLines) {
    std::fprintf(stderr, "%s\n", line.c_str());
  } else {
    // A line that wrapped would fill several rows, and the erase sequence clears only the one the
    // cursor is on.
    line = CutToColumns(line, base::StandardErrorColumns());
    // The precision 1 takes just the carriage return from kErase. Erasing after the text clears
    // the tail of a longer old line without blanking the row first, which would flicker.
    std::fprintf(stderr, "%.*s%s\x1b[K", 1, kErase.data(), line.c_str());
    shown_ = true;
  }
  std::fflush(stderr);
}

void Feedback::Finish() {
  if (!shown_) return;
  std::fprintf(stderr, "%.*s", static_cast<int>(kErase.size()), kErase.data());
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace plyhost
