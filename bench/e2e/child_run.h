// Running one measured step in a child process of its own, so that each step's peak
// resident memory and CPU time are its own (wait4's ru_maxrss, ru_utime + ru_stime) and no step inherits another's heap.
// A step is a program (argv, standard output to a file or /dev/null) or a function run
// in the forked child. Throws std::runtime_error when the step does not exit with 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Measured {
  double seconds = 0;
  double cpuSeconds = 0;  // user + system time of the step and its threads
  std::uint64_t peakBytes = 0;
};

Measured RunProgram(const std::vector<std::string>& argv, const std::string& stdoutPath = "/dev/null");
Measured RunInChild(const std::function<int()>& step);

}  // namespace e2e
