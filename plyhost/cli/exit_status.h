// Every exit status plyhost ends with (the help's and the man page's table, usage_notes.cpp,
// says what each means to a user), and the fault that carries one up to main: PlyhostError,
// whose what() is the line printed after "plyhost: ".
#pragma once

#include <stdexcept>
#include <string>

#include "base/process.h"

namespace plyhost {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;    // a load or a write failed
inline constexpr int kExitBadInput = 2;   // bad arguments or bad input
inline constexpr int kExitCancelled = 3;  // cancelled in the dialogs
// A -j worker that a signal ended is told as this plus the signal's number (worker_start.h),
// as a shell tells it; plyhost itself ends by the signal then (signals.h).
inline constexpr int kExitBySignal = base::kStatusBySignal;

class PlyhostError : public std::runtime_error {
 public:
  PlyhostError(int status, const std::string& line) : std::runtime_error(line), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace plyhost
