// What `plyhost run` tells the person on standard error: each item's line, and progress.
// Progress on a terminal is one line redrawn in place at most ten times a second and
// erased at the end (and before any other line); with --progress elsewhere it comes as
// whole lines, at most one a second; -q prints neither progress nor summaries.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "plyhost/cli/run_options.h"

namespace plyhost {

enum class ProgressStyle { kNone, kRedrawn, kLines };

ProgressStyle ChooseProgressStyle(const RunOptions& options);

class Feedback {
 public:
  Feedback(ProgressStyle style, bool quiet) : style_(style), quiet_(quiet) {}
  ~Feedback() { Finish(); }
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  // "plyhost: LINE"; a summary (or tally) is left out under -q, an error never is.
  void Summary(const std::string& line);
  void Error(const std::string& line);

  // The item under way (from 1) and how many there are; phases below belong to it.
  void Item(size_t number, size_t count);
  void Phase(const std::string& what);                     // "running shadow"
  void Bytes(const std::string& what, uint64_t done, uint64_t total);  // total 0: unknown
  // Erases a progress line still shown.
  void Finish();

 private:
  void Show(const std::string& text);
  void Print(const std::string& line);

  ProgressStyle style_;
  bool quiet_;
  size_t item_ = 0;
  size_t items_ = 0;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
  bool drawnOnce_ = false;
};

}  // namespace plyhost
